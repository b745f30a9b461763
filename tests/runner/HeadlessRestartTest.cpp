// The runner's program life cycle: `set-pref` writes a saved value, the game's quit ends
// the frames (only reading the final state or `restart` may follow), and `restart` starts
// the program again on the same store. Also two separate runs of velmora-headless on one
// `--prefs` file, as a player quitting and coming back.
#include <gtest/gtest.h>

#include <string>

#include "platform/prefs/PrefsTestSupport.h"
#include "platform/prefs/SqlitePreferences.h"
#include "support/ProgramRun.h"

namespace {

using velmora::engine::testing_support::ScratchFolder;

using velmora::testing_support::RunResult;
using velmora::testing_support::runScript;

class HeadlessRestart : public ::testing::Test {
protected:
    // Runs `script` through velmora-headless on the folder's store; `extra` adds options.
    RunResult script(const std::string& name, const std::string& text,
                     const std::string& extra = "") {
        return runScript(dir_, name, text, prefsFile(), extra);
    }
    std::string prefsFile() const { return dir_.file("prefs.sqlite3"); }
    ScratchFolder dir_;
};

struct VerbCase {
    const char* name;
    const char* script;
    int exitCode;
    const char* message;  // must appear in stderr; empty for none
};

void PrintTo(const VerbCase& c, std::ostream* os) { *os << c.name; }

class HeadlessRestartVerbs : public HeadlessRestart,
                             public ::testing::WithParamInterface<VerbCase> {};

TEST_P(HeadlessRestartVerbs, BareEngine) {
    const VerbCase& c = GetParam();
    const RunResult r = script("test.vms", c.script, "--no-game");
    EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
    if (*c.message) {
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Script, HeadlessRestartVerbs,
    ::testing::Values(
        VerbCase{
            "SetPrefTypes",
            "set-pref coins int -7\nset-pref volume float 0.25\nset-pref name string Ann  Lee \n"
            "expect prefs.coins -7\nexpect prefs.volume 0.25\nexpect prefs.name Ann  Lee\n",
            0, ""},
        VerbCase{"SetPrefReplacesAnotherType",
                 "set-pref k int 3\nset-pref k string three\nexpect prefs.k three\n", 0, ""},
        VerbCase{"SetPrefUnknownType", "set-pref coins long 3\n", 2,
                 ":1: error: set-pref: TYPE must be int"},
        VerbCase{"SetPrefIntOutOfRange", "set-pref coins int 2147483648\n", 2,
                 "does not fit a 32-bit int"},
        VerbCase{"SetPrefNotANumber", "set-pref volume float loud\n", 2, "VALUE is not a number"},
        VerbCase{"SetPrefMissingValue", "set-pref coins int\n", 2, "usage: set-pref KEY"},
        VerbCase{"RestartStartsAtFrameZeroWithTheStore",
                 "set-pref coins int 9\nframes 5\nrestart\nexpect frame 0\nexpect prefs.coins "
                 "9\nframes 2\n"
                 "expect frame 2\n",
                 0, ""},
        VerbCase{"RestartTakesNoArgument", "restart now\n", 2,
                 ":1: error: restart: too many arguments"}),
    [](const auto& info) { return std::string(info.param.name); });

// The game's quit ends the frames: the frame that quit is the last one.
TEST_F(HeadlessRestart, AfterTheGameQuitsOnlyReadingAndRestartFollow) {
    const RunResult ok = script("quit.vms", "frames 3\ncall GameManager.quitYes\nwait 1\n", "");
    EXPECT_EQ(ok.exitCode, 2) << ok.err;
    EXPECT_NE(ok.err.find("quit.vms:2: the game quit"), std::string::npos) << ok.err;
    EXPECT_NE(ok.err.find("quit.vms:3: error: the game quit at line 2: only expect, expect-log, "
                          "dump and restart"),
              std::string::npos)
        << ok.err;

    const RunResult reading =
        script("read.vms",
               "frames 3\ncall GameManager.quitYes\nexpect quit true\nexpect frame 3\n"
               "dump\nrestart\nexpect quit false\nframes 1\nexpect frame 1\n");
    EXPECT_EQ(reading.exitCode, 0) << reading.err;
}

// Two runs of the program on one store file: progress written by the first (and the
// first-run keys of its start) is what the second starts from.
TEST_F(HeadlessRestart, SecondRunOnTheSameStoreFileSeesTheFirstRunsProgress) {
    const RunResult first =
        script("first.vms",
               "frames 1\nset-pref totalcoins int 300\nset-pref saveCountry int 4\n"
               "set-pref saveName string Ann\ncall GameManager.soundOnOf\n"
               "call GameManager.quitYes\n");
    ASSERT_EQ(first.exitCode, 0) << first.err;

    auto stored = velmora::engine::SqlitePreferences::open(prefsFile());
    EXPECT_EQ(stored->getInt("totalcoins"), 300);
    EXPECT_EQ(stored->getInt("sound", -1), 0);
    EXPECT_EQ(stored->getInt("forTutorial"), 2);
    stored.reset();

    const RunResult second =
        script("second.vms",
               "frames 1\nexpect prefs.totalcoins 300\nexpect prefs.saveCountry 4\n"
               "expect prefs.sound 0\nexpect prefs.forTutorial 2\nexpect prefs.saveName Player\n"
               "expect active.soundOff true\n");
    EXPECT_EQ(second.exitCode, 0) << second.err;
}

}  // namespace
