// The headless runner as scripts and CI meet it: the built velmora-headless program, run
// on small scripts in a scratch folder with a bare engine (--no-game), so these cases do
// not depend on the game's scenes.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "platform/prefs/PrefsTestSupport.h"
#include "platform/prefs/SqlitePreferences.h"
#include "support/ProgramRun.h"

namespace {

using velmora::engine::testing_support::readFile;
using velmora::engine::testing_support::ScratchFolder;
using velmora::engine::testing_support::writeFile;

using velmora::testing_support::headlessProgram;
using velmora::testing_support::runProgram;
using velmora::testing_support::RunResult;

// Fixture that runs the built program on a script and keeps its exit code and output. Googletest
// makes a new fixture object for each test case, so each case gets its own scratch folder and
// store; calls inside one test body share them.
class HeadlessRunner : public ::testing::Test {
protected:
    // Runs `velmora-headless script` on `script` with a bare engine and a store in the folder.
    RunResult script(const std::string& script, bool withGame = false) {
        // The fixed file name matters: NamesTheLineAndExits looks for "test.vms" directly before
        // the line number in stderr.
        const std::string file = dir_.file("test.vms");
        writeFile(file, script);
        // The quotes keep a folder path with spaces as one argument. Without `withGame` the engine
        // is bare, so the only objects a script can name are those it spawns itself.
        return run("script '" + file + "' --prefs '" + dir_.file("prefs.sqlite3") + "'" +
                   (withGame ? "" : " --no-game"));
    }
    // Passes `args` on as they are, so the caller quotes paths and names the store. The boot test
    // comes here directly because script() has no way to add --boot or --ads.
    RunResult run(const std::string& args) {
        return runProgram(dir_, headlessProgram() + " " + args);
    }
    // Holds the script, the store and whatever the program writes beside them. As a member it
    // outlives the test body, so files can still be read after the program has ended.
    ScratchFolder dir_;
};

// One script that must be refused. `message` starts right after the script's name, as in ":2:
// error: ...", and may stop early where the rest of the text does not matter.
struct ErrorCase {
    // Becomes the last part of the test's name, so it must be unique within its suite and use only
    // letters, digits and underscores, or googletest rejects it.
    const char* name;
    const char* script;
    int exitCode;
    const char* message;  // must appear in stderr, with the script's name and line
};

// Googletest finds this overload by the argument's type when it prints a parameter. Without it a
// failure would show the struct as raw bytes, pointers included.
void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.name; }

// Joins the fixture's script() with GetParam(). Both the Script and the Limits suites below feed
// their rows to the one TEST_P of this class.
class HeadlessRunnerErrors : public HeadlessRunner,
                             public ::testing::WithParamInterface<ErrorCase> {};

// Runs the row's script on a bare engine, then checks the exit code and the place and words of the
// message. The program's stderr is added to a failure, since the cause is usually there.
TEST_P(HeadlessRunnerErrors, NamesTheLineAndExits) {
    const ErrorCase& c = GetParam();
    const RunResult r = script(c.script);
    EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
    // A substring search, so text after `message` is ignored: BadPlaceNumber leaves out the
    // refused value. Joining the name and the message with nothing between them also pins the line
    // number, as in "test.vms:2: error: ...".
    EXPECT_NE(r.err.find(std::string("test.vms") + c.message), std::string::npos) << r.err;
}

INSTANTIATE_TEST_SUITE_P(
    Script, HeadlessRunnerErrors,
    ::testing::Values(
        ErrorCase{"UnknownCommand", "wait 0.1\njump 3\n", 2, ":2: error: unknown command 'jump'"},
        ErrorCase{"UnknownCommandBeforeAnythingRuns", "dump\nfly\n", 2,
                  ":2: error: unknown command 'fly'"},
        ErrorCase{"UnknownObject", "# comment\n\ncall Nobody.run\n", 2,
                  ":3: error: unknown object 'Nobody'"},
        ErrorCase{"UnknownObjectPressed", "frames 1\npress Start Button\n", 2,
                  ":2: error: unknown object 'Start Button'"},
        ErrorCase{"UnknownOperation", "spawn Box\ncall Box.open\n", 2,
                  ":2: error: object 'Box' has no operation 'open'"},
        ErrorCase{"BadNumber", "frames 1\nwait 1.5s\n", 2,
                  ":2: error: wait: SECONDS is not a number: '1.5s'"},
        ErrorCase{"BadInteger", "frames 2.5\n", 2, ":1: error: frames: N is not an integer: '2.5'"},
        ErrorCase{"BadPlaceNumber", "spawn Box\nplace Box 1 y 3\n", 2,
                  ":2: error: place: second number is not a number"},
        ErrorCase{"MissingArgument", "touch down 10\n", 2, ":1: error: touch: missing arguments"},
        ErrorCase{"ExtraArgument", "dump now\n", 2, ":1: error: dump: too many arguments"},
        ErrorCase{"TypeWithoutText", "frames 1\ntype\n", 2, ":2: error: type: missing TEXT"},
        ErrorCase{"NotAScreenElement", "spawn Box\ntap Box\n", 2,
                  ":2: error: tap: 'Box' is not a screen element"},
        ErrorCase{"AdsWithoutSettings", "set-ads\n", 2, ":1: error: set-ads: missing arguments"},
        ErrorCase{"AdsUnknownKey", "frames 1\nset-ads fill=1,colour=red\n", 2,
                  ":2: error: set-ads: ads setting 'colour' is unknown"},
        ErrorCase{"AdsFillPastOne", "set-ads fill=1.5\n", 2,
                  ":1: error: set-ads: ads setting 'fill': 1.5 is outside 0..1"},
        ErrorCase{"AdsLatencyNotANumber", "set-ads latency=soon\n", 2,
                  ":1: error: set-ads: ads setting 'latency': 'soon' is not a number"}),
    [](const auto& info) { return std::string(info.param.name); });

// Numbers past their limits are refused when the script is read, before any frame runs, so
// a typo can neither hang a run nor overflow a count. A value at its limit is read: the
// script then stops at the unknown command after it, having run nothing.
INSTANTIATE_TEST_SUITE_P(
    Limits, HeadlessRunnerErrors,
    ::testing::Values(
        ErrorCase{"WaitHuge", "frames 1\nwait 1e308\n", 2,
                  ":2: error: wait: SECONDS must be between 0 and 3600, got 1e+308"},
        ErrorCase{"WaitJustOverAnHour", "wait 3600.5\n", 2,
                  ":1: error: wait: SECONDS must be between 0 and 3600, got 3600.5"},
        ErrorCase{"WaitNegative", "wait -1\n", 2,
                  ":1: error: wait: SECONDS must be between 0 and 3600, got -1"},
        ErrorCase{"WaitNan", "wait nan\n", 2, ":1: error: wait: SECONDS is not a number: 'nan'"},
        ErrorCase{"WaitInfinite", "wait inf\n", 2,
                  ":1: error: wait: SECONDS is not a number: 'inf'"},
        ErrorCase{"WaitPastADouble", "wait 1e400\n", 2,
                  ":1: error: wait: SECONDS is not a number: '1e400'"},
        ErrorCase{"WaitAnHourIsRead", "wait 3600\nfly\n", 2, ":2: error: unknown command 'fly'"},
        ErrorCase{"FramesLargestInteger", "frames 9223372036854775807\n", 2,
                  ":1: error: frames: N must be between 0 and 10000000, got 9223372036854775807"},
        ErrorCase{"FramesOneTooMany", "frames 10000001\n", 2,
                  ":1: error: frames: N must be between 0 and 10000000, got 10000001"},
        ErrorCase{"FramesPastAnInteger", "frames 99999999999999999999\n", 2,
                  ":1: error: frames: N is not an integer"},
        ErrorCase{"FramesAtTheLimitIsRead", "frames 10000000\nfly\n", 2,
                  ":2: error: unknown command 'fly'"},
        ErrorCase{"SwipeSecondsHuge", "swipe shootBtn 90 150 1e308\n", 2,
                  ":1: error: swipe: SECONDS must be between 0 and 60, got 1e+308"},
        ErrorCase{"SwipeSecondsNegative", "swipe shootBtn 90 150 -0.1\n", 2,
                  ":1: error: swipe: SECONDS must be between 0 and 60, got -0.1"},
        ErrorCase{"SwipeTooLong", "swipe shootBtn 90 10000.5 0.2\n", 2,
                  ":1: error: swipe: LENGTH_PX must be between 0 and 10000, got 10000.5"},
        ErrorCase{"SwipeAngleNan", "swipe shootBtn nan 150 0.2\n", 2,
                  ":1: error: swipe: first number is not a number: 'nan'"},
        ErrorCase{"SwipeAtTheLimitsIsRead", "swipe Shot Control -1e300 10000 60\nfly\n", 2,
                  ":2: error: unknown command 'fly'"},
        ErrorCase{"PlaceFarAway", "spawn Box\nplace Box 1 1e300 3\n", 2,
                  ":2: error: place: Y must be between -1000000 and 1000000, got 1e+300"},
        ErrorCase{"TouchOffTheScreenByFar", "touch down -1000001 0\n", 2,
                  ":1: error: touch: X must be between -1000000 and 1000000, got -1000001"},
        ErrorCase{"TouchAtTheLimitsIsRead", "touch move 1e6 -1e6\nfly\n", 2,
                  ":2: error: unknown command 'fly'"},
        ErrorCase{"SetMemoryZero", "set-memory 0\n", 2,
                  ":1: error: set-memory: MB must be between 1 and 1000000, got 0"},
        ErrorCase{"SetMemoryTooMuch", "set-memory 1000001\n", 2,
                  ":1: error: set-memory: MB must be between 1 and 1000000, got 1000001"},
        ErrorCase{"SeedNegative", "seed -1\n", 2,
                  ":1: error: seed: N must be between 0 and 4294967295, got -1"},
        ErrorCase{"SeedPast32Bits", "seed 4294967296\n", 2,
                  ":1: error: seed: N must be between 0 and 4294967295, got 4294967296"},
        ErrorCase{"SetPrefFloatPastAFloat", "set-pref K float 1e39\n", 2,
                  ":1: error: set-pref: VALUE does not fit a float (between -3.4028235e+38 and "
                  "3.4028235e+38), got 1e+39"},
        ErrorCase{"SetPrefFloatNegativePastAFloat", "set-pref K float -3.5e38\n", 2,
                  ":1: error: set-pref: VALUE does not fit a float"},
        ErrorCase{"SetPrefFloatNan", "set-pref K float nan\n", 2,
                  ":1: error: set-pref: VALUE is not a number: 'nan'"},
        ErrorCase{"SetPrefIntPast32Bits", "set-pref K int 3000000000\n", 2,
                  ":1: error: set-pref: VALUE does not fit a 32-bit int (between -2147483648 and "
                  "2147483647), got 3000000000"}),
    [](const auto& info) { return std::string(info.param.name); });

// One script with expectations. Exit code 0 means they all held, 1 that an expectation failed, and
// 2 that the script itself was refused.
struct ExpectCase {
    // Used as the test name's suffix, under the same naming limits as in ErrorCase.
    const char* name;
    const char* script;
    int exitCode;
    const char* message;  // in stderr when the expectation fails; empty when it holds
};

// Keeps failure output to the row's name, as for ErrorCase.
void PrintTo(const ExpectCase& c, std::ostream* os) { *os << c.name; }

// A class of its own because a TEST_P body runs for every suite made on its class, and these rows
// have a different parameter type and a looser message check.
class HeadlessRunnerExpect : public HeadlessRunner,
                             public ::testing::WithParamInterface<ExpectCase> {};

// Like the error test, but the script's name is not put before `message`. A row therefore writes
// as much of the place as it wants to pin: "test.vms:2:", ":2:" or none.
TEST_P(HeadlessRunnerExpect, ComparesTheState) {
    const ExpectCase& c = GetParam();
    const RunResult r = script(c.script);
    EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
    // Rows whose expectations hold have no message to look for; for them the exit code alone
    // decides.
    if (*c.message) {
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Script, HeadlessRunnerExpect,
    ::testing::Values(
        ExpectCase{"EqualHolds", "wait 1\nexpect frame 60\nexpect timeScale 1\n", 0, ""},
        ExpectCase{"WithinToleranceHolds", "wait 1\nexpect time 1.00005\n", 0, ""},
        ExpectCase{"DifferentNumberFails", "wait 1\nexpect frame 61\n", 1,
                   "test.vms:2: expect failed: frame: expected 61, actual 60"},
        ExpectCase{"JustOutsideToleranceFails", "wait 1\nexpect time 1.0002\n", 1,
                   ":2: expect failed: time"},
        ExpectCase{"TypeMismatchFails", "expect timeScale true\n", 1, "expected true, actual 1.0"},
        ExpectCase{"StopsAtTheFirstFailure", "expect frame 5\nfly\n", 2,
                   ":2: error: unknown command"},
        ExpectCase{"MissingPathFails", "expect nothing.here 1\n", 1,
                   ":1: expect failed: nothing.here: no 'nothing'"},
        ExpectCase{"SharedNameNeedsAnIndex", "spawn Ball\nspawn Ball\nexpect positions.Ball.y 0\n",
                   1, "'positions.Ball' is a list of 2 values"},
        ExpectCase{"IndexPicksInCreationOrder",
                   "spawn Ball\nspawn Ball\nplace Ball 1 2 3\nexpect positions.Ball.0.y 2\nexpect "
                   "positions.Ball.1.y 0\n",
                   0, ""},
        ExpectCase{
            "DottedNameTakesTheLongestKey",
            "spawn Court.Net\nspawn Court\nplace Court.Net 1 2 3\nexpect positions.Court.Net.z 3\n"
            "expect positions.Court.z 0\n",
            0, ""},
        ExpectCase{
            "WholeObjectCompared",
            "spawn Box\nplace Box 1 2.5 -3\nexpect positions.Box {\"x\":1,\"y\":2.5,\"z\":-3}\n", 0,
            ""},
        ExpectCase{"ActiveFlag", "spawn Box\nexpect active.Box true\n", 0, ""},
        ExpectCase{"LogLineMissingFails", "expect-log multiplier: \n", 1,
                   "no log line contains 'multiplier:'"}),
    [](const auto& info) { return std::string(info.param.name); });

// Values at their limits run and are kept as written.
INSTANTIATE_TEST_SUITE_P(
    Limits, HeadlessRunnerExpect,
    ::testing::Values(
        ExpectCase{"PlaceAtTheLimits",
                   "spawn Box\nplace Box 1000000 -1000000 0\nexpect positions.Box.x 1000000\n"
                   "expect positions.Box.y -1000000\n",
                   0, ""},
        ExpectCase{"SetPrefAtTheLimits",
                   "set-pref big float 3.4e38\nset-pref low int -2147483648\n"
                   "set-pref high int 2147483647\nexpect prefs.big 3.4e38\n"
                   "expect prefs.low -2147483648\nexpect prefs.high 2147483647\n",
                   0, ""},
        ExpectCase{"SeedAndMemoryAtTheLimits",
                   "seed 0\nseed 4294967295\nset-memory 1\nset-memory 1000000\n"
                   "expect device.memoryMB 1000000\n",
                   0, ""},
        ExpectCase{"WaitZeroRunsNoFrame", "wait 0\nexpect frame 0\n", 0, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Spawns two objects named A around one named B, so a single dump shows both forms: a list for a
// shared name and a plain value for a name used once.
TEST_F(HeadlessRunner, DumpHasEveryKeyAndListsSharedNames) {
    const RunResult r = script("spawn A\nspawn B\nspawn A\nframes 2\ndump\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // The first line break must be the last character, which makes the output exactly one line.
    // Scripts that dump several times can then be split by line.
    ASSERT_EQ(r.out.find('\n'), r.out.size() - 1) << "one dump, one line: " << r.out;
    const auto state = nlohmann::json::parse(r.out);
    // A missing key is reported by name and the loop goes on, so one run shows every key that is
    // gone.
    for (const char* key : {"time", "timeScale", "frame", "active", "positions", "texts", "prefs",
                            "fields", "events", "log"})
        EXPECT_TRUE(state.contains(key)) << key;
    // Spawning takes no frame, so only "frames 2" moves the count.
    EXPECT_EQ(state["frame"], 2);
    EXPECT_TRUE(state["events"].is_array());
    // The type is checked before the size because json gives a plain value the size 1 and an
    // object its number of keys; a size alone would not prove a list.
    ASSERT_TRUE(state["active"]["A"].is_array());
    EXPECT_EQ(state["active"]["A"].size(), 2u);
    EXPECT_EQ(state["active"]["B"], true);
    // A single position is itself an object with x, y and z, so this check tells a list of
    // positions from one position.
    ASSERT_TRUE(state["positions"]["A"].is_array());
    // A spawned object that was never placed stands at the origin. Json compares numbers by value,
    // so 0 and 0.0 would be equal here.
    EXPECT_EQ(state["positions"]["B"], (nlohmann::json{{"x", 0.0}, {"y", 0.0}, {"z", 0.0}}));
}

// Writes the store from the test's own process and reads it back through the program, so both must
// agree on the file's format and on each value's type.
TEST_F(HeadlessRunner, ReadsThePreferenceStoreNamedOnTheCommandLine) {
    {
        // The inner braces end this handle's life before the program starts, so the two processes
        // do not hold the store open at the same time.
        auto prefs = velmora::engine::SqlitePreferences::open(dir_.file("prefs.sqlite3"));
        prefs->setInt("coins", 250);
        // 0.3f is not exactly 0.3 (as a double it is about 0.300000012), yet the script's "expect
        // prefs.volume 0.3" has to match it.
        prefs->setFloat("volume", 0.3f);
        prefs->setString("name", "Ann Lee");
    }
    // A text may be given bare or as a quoted JSON string; both last lines must match the same
    // stored value.
    const RunResult r = script(
        "expect prefs.coins 250\nexpect prefs.volume 0.3\nexpect prefs.name Ann Lee\n"
        "expect prefs.name \"Ann Lee\"\n");
    EXPECT_EQ(r.exitCode, 0) << r.err;
}

// The match scene's screen: only a showing, interactable button can be pressed.
TEST_F(HeadlessRunner, PressNamesWhyAnObjectCannotBePressed) {
    // Both names exist in the game's scene but neither is a button. With a bare engine they would
    // be unknown objects and give another message, hence `withGame`.
    for (const char* name : {"playerScoreTxt", "Ball"}) {
        // Both rounds use the fixture's one folder, so the second run starts on the store as the
        // first left it.
        const RunResult r =
            script(std::string("frames 1\npress ") + name + "\n", /*withGame=*/true);
        EXPECT_EQ(r.exitCode, 2) << r.err;
        EXPECT_NE(r.err.find(std::string(":2: error: press: '") + name + "' is not a button"),
                  std::string::npos)
            << r.err;
    }
}

// The services on the command line: --ads is checked like a script's numbers; --boot plays
// the cold start; the analytics events reach the dump and the file beside the store.
TEST_F(HeadlessRunner, AdsSettingsAreCheckedOnTheCommandLine) {
    // No x.vms is written for this test: the bad setting must be what the program reports,
    // whatever the script argument names. The wording matches the set-ads row AdsFillPastOne,
    // without a script line in front.
    const RunResult r = run("script x.vms --ads fill=2");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("ads setting 'fill': 2 is outside 0..1"), std::string::npos) << r.err;
}

// Runs the program from its startup scene to a first button press, then follows one event to two
// places: the running state, which the script checks, and the file, which is read after the
// program ends.
TEST_F(HeadlessRunner, BootPlaysTheColdStartAndEventsReachTheDumpAndTheFile) {
    // The script is written by hand here because script() would pass neither --boot nor --ads.
    const std::string file = dir_.file("boot.vms");
    // The scene is checked before and after the 4.2 s wait, so the presses come only once the
    // second scene is up. The events are compared as a whole list: one more event, or the same one
    // twice, would fail the script.
    writeFile(file,
              "expect scene Startup\nwait 4.2\nexpect scene ZadUdevev\n"
              "set-ads fill=1\npress playButton\npress friendlyButton\n"
              "expect events [\"practive_match_clicked\"]\n");
    const std::string prefs = dir_.file("prefs.sqlite3");
    // The value has to be in the store before the program starts. The handle is a temporary that
    // ends with this statement, so the store is released before run() opens it.
    velmora::engine::SqlitePreferences::open(prefs)->setInt("Enter_Name_Panel", 2);
    // Latency comes from the command line and fill from the script's set-ads, so the run uses both
    // ways of setting the ads.
    const RunResult r = run("script '" + file + "' --boot --ads latency=0 --prefs '" + prefs + "'");
    // Stops here on failure: if the script did not finish, what the event file holds says little.
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // No option names this file; the program puts it in the folder of the store given by --prefs.
    const std::string events = readFile(dir_.file("analytics-events.jsonl"));
    // The search has no space after the colon, so it also relies on the file's JSON being written
    // compactly.
    EXPECT_NE(events.find("\"event\":\"practive_match_clicked\""), std::string::npos) << events;
}

}  // namespace
