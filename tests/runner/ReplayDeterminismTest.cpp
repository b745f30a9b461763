// The game replays exactly: a seeded run played twice and once from its record ends in the
// same state hash, the debug and the release builds agree on a record, and a record the
// game cannot play (damaged, or made with other tuning data) is refused with exit 2.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

#include "platform/prefs/PrefsTestSupport.h"
#include "support/ProgramRun.h"

namespace {

using velmora::engine::testing_support::readFile;
using velmora::engine::testing_support::ScratchFolder;
using velmora::engine::testing_support::writeFile;
using velmora::testing_support::headlessProgram;
using velmora::testing_support::quoted;
using velmora::testing_support::runProgram;
using velmora::testing_support::RunResult;

// The hash a run printed last ("state-hash XXXXXXXXXXXXXXXX"); empty when none.
std::string lastHash(const std::string& out) {
    static const std::regex line("state-hash ([0-9a-f]{16})\n");
    std::string hash;
    for (auto it = std::sregex_iterator(out.begin(), out.end(), line); it != std::sregex_iterator();
         ++it)
        hash = (*it)[1];
    return hash;
}

std::string scenario(const std::string& name) {
    return std::string(VELMORA_SOURCE_DIR) + "/tests/scenarios/" + name + ".vms";
}

// The release tree's runner, when `make test` (or cmake --preset release-check) built it.
std::string releaseProgram() {
    return std::string(VELMORA_SOURCE_DIR) + "/build/release-check/velmora-headless";
}

class Replay : public ::testing::Test {
protected:
    // Runs the headless runner on `args` with its own fresh store `store`.
    RunResult run(const std::string& args, const std::string& store,
                  const std::string& program = headlessProgram()) {
        return runProgram(dir_, program + " " + args + " --prefs " + quoted(dir_.file(store)));
    }
    RunResult replay(const std::string& record, const std::string& extra = "",
                     const std::string& program = headlessProgram()) {
        return runProgram(dir_, program + " replay " + quoted(record) + extra);
    }
    // A scenario script with `state-hash` at its end.
    std::string hashedScript(const std::string& name) {
        const std::string file = dir_.file(name + ".vms");
        writeFile(file, readFile(scenario(name)) + "\nstate-hash\n");
        return file;
    }
    ScratchFolder dir_;
};

struct DeterminismCase {
    const char* name;
    const char* verb;  // "script NAME" plays tests/scenarios/NAME.vms
    const char* args;
};

void PrintTo(const DeterminismCase& c, std::ostream* os) { *os << c.name; }

class ReplayDeterminism : public Replay, public ::testing::WithParamInterface<DeterminismCase> {};

TEST_P(ReplayDeterminism, TwoRunsAndTheReplayEndInTheSameHash) {
    const DeterminismCase& c = GetParam();
    std::string verb = c.verb;
    if (verb.starts_with("script ")) verb = "script " + quoted(hashedScript(verb.substr(7)));
    const std::string first = dir_.file("first.rec");
    const RunResult a = run(verb + " " + c.args + " --record " + quoted(first), "a.sqlite3");
    const RunResult b =
        run(verb + " " + c.args + " --record " + quoted(dir_.file("second.rec")), "b.sqlite3");
    ASSERT_EQ(a.exitCode, 0) << a.err;
    ASSERT_EQ(b.exitCode, 0) << b.err;
    ASSERT_FALSE(lastHash(a.out).empty()) << a.out;
    EXPECT_EQ(lastHash(b.out), lastHash(a.out));
    // The two records are the same too: nothing of the machine or the clock gets in.
    EXPECT_EQ(readFile(dir_.file("second.rec")), readFile(first));

    const RunResult r = replay(first);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(lastHash(r.out), lastHash(a.out)) << r.out;
}

INSTANTIATE_TEST_SUITE_P(
    Runs, ReplayDeterminism,
    ::testing::Values(
        // A rally by swipe with the random source reseeded by the script.
        DeterminismCase{"SwipeRally", "script swipe_rally", ""},
        // A run across a restart of the program, with progress saved in between.
        DeterminismCase{"AcrossARestart", "script progress_survives_restart", ""},
        // The bot's button calls, clicks and swipes from the cold start.
        DeterminismCase{"AutoplayFromTheSplash", "autoplay", "--boot --seed 5 --quiet"},
        // Two matches with the ad networks answering late and the bot swiping mostly.
        DeterminismCase{"AutoplayTwoMatches", "autoplay",
                        "--matches 2 --seed 11 --quiet --swipe-share 0.8 --ads latency=0.5"}));

TEST_F(Replay, AnotherSeedEndsElsewhere) {
    // The hash sees the match: the same bot with another seed plays another match.
    const RunResult a =
        run("autoplay --quiet --seed 5 --record " + quoted(dir_.file("a.rec")), "a.sqlite3");
    const RunResult b =
        run("autoplay --quiet --seed 6 --record " + quoted(dir_.file("b.rec")), "b.sqlite3");
    ASSERT_EQ(a.exitCode, 0) << a.err;
    ASSERT_EQ(b.exitCode, 0) << b.err;
    EXPECT_NE(lastHash(a.out), lastHash(b.out));
}

TEST_F(Replay, AStartingStoreIsPartOfTheRecord) {
    // A returning player's run: the replay starts from the values the run found, though it
    // never sees that store file.
    const std::string script = hashedScript("swipe_rally");
    ASSERT_EQ(run("script " + quoted(script), "kept.sqlite3").exitCode, 0);
    const RunResult second =
        run("script " + quoted(script) + " --record " + quoted(dir_.file("r.rec")), "kept.sqlite3");
    ASSERT_EQ(second.exitCode, 0) << second.err;
    EXPECT_NE(readFile(dir_.file("r.rec")).find("\npref "), std::string::npos);
    const RunResult r = replay(dir_.file("r.rec"));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(lastHash(r.out), lastHash(second.out));
}

TEST_F(Replay, DebugAndReleaseBuildsAgree) {
    if (!std::filesystem::exists(releaseProgram()))
        GTEST_SKIP() << "no release tree at " << releaseProgram()
                     << " (cmake --preset release-check and build velmora-headless there)";
    // A release program older than this build plays yesterday's code: not a fair witness.
    if (std::filesystem::last_write_time(releaseProgram()) <
        std::filesystem::last_write_time(VELMORA_HEADLESS_BIN))
        GTEST_SKIP() << releaseProgram() << " is older than " << VELMORA_HEADLESS_BIN
                     << " (rebuild the release-check tree; make test does)";
    const std::string record = dir_.file("r.rec");
    const RunResult made =
        run("autoplay --quiet --seed 9 --swipe-share 0.5 --record " + quoted(record), "a.sqlite3");
    ASSERT_EQ(made.exitCode, 0) << made.err;
    const RunResult debug = replay(record);
    const RunResult release = replay(record, "", quoted(releaseProgram()));
    ASSERT_EQ(debug.exitCode, 0) << debug.err;
    ASSERT_EQ(release.exitCode, 0) << release.err;
    EXPECT_EQ(lastHash(debug.out), lastHash(made.out));
    EXPECT_EQ(lastHash(release.out), lastHash(debug.out));
}

TEST_F(Replay, OtherTuningDataIsRefusedUnlessForced) {
    const std::string record = dir_.file("r.rec");
    ASSERT_EQ(run("autoplay --quiet --seed 2 --record " + quoted(record), "a.sqlite3").exitCode, 0);
    // The same court with one more byte at its end: still a good file, but other data.
    const std::string assets = dir_.file("assets");
    std::filesystem::create_directories(assets);
    const std::string source = std::string(VELMORA_SOURCE_DIR) + "/assets/";
    writeFile(assets + "/court.json", readFile(source + "court.json") + "\n");
    writeFile(assets + "/links.json", readFile(source + "links.json"));
    const std::string env = "VELMORA_ASSET_DIR=" + quoted(assets) + " ";

    const RunResult refused =
        runProgram(dir_, env + headlessProgram() + " replay " + quoted(record));
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_NE(refused.err.find("other tuning data"), std::string::npos) << refused.err;
    EXPECT_EQ(lastHash(refused.out), "");

    const RunResult forced =
        runProgram(dir_, env + headlessProgram() + " replay " + quoted(record) + " --force");
    EXPECT_EQ(forced.exitCode, 0) << forced.err;
    EXPECT_NE(forced.err.find("warning: other tuning data"), std::string::npos) << forced.err;
    EXPECT_FALSE(lastHash(forced.out).empty());
}

struct BadFile {
    const char* name;
    // "+" at the start: a good record's 9 header lines (it has no events) before it
    const char* text;
    const char* message;
};

void PrintTo(const BadFile& c, std::ostream* os) { *os << c.name; }

class ReplayBadFiles : public Replay, public ::testing::WithParamInterface<BadFile> {};

TEST_P(ReplayBadFiles, ExitTwoNamingTheLine) {
    const BadFile& c = GetParam();
    std::string text = c.text;
    if (text.starts_with("+")) {
        // A good record of this build, cut before its end, with the bad lines after.
        ASSERT_EQ(run("script " + quoted(hashedScript("engine_idle")) + " --record " +
                          quoted(dir_.file("good.rec")),
                      "a.sqlite3")
                      .exitCode,
                  0);
        const std::string good = readFile(dir_.file("good.rec"));
        text = good.substr(0, good.rfind("end ")) + text.substr(1);
    }
    const std::string file = dir_.file("bad.rec");
    writeFile(file, text);
    const RunResult r = replay(file);
    EXPECT_EQ(r.exitCode, 2) << r.err;
    EXPECT_NE(r.err.find(std::string("bad.rec") + c.message), std::string::npos) << r.err;
    EXPECT_EQ(lastHash(r.out), "") << r.out;
}

INSTANTIATE_TEST_SUITE_P(
    Files, ReplayBadFiles,
    ::testing::Values(BadFile{"NotARecord", "frames 3\n", ":1: error: not a match record"},
                      BadFile{"CutShort", "+0 key a down\n", ":10: error: the record ends without"},
                      BadFile{"AScriptVerbThatRunsFrames", "+0 script wait\\s1\nend 0\n",
                              ":10: error: a recorded command runs no frames"},
                      BadFile{"ABadScriptLine", "+0 script seed\\s-4\nend 0\n", ":10: error: seed"},
                      BadFile{"AnUnknownObject", "+0 script call\\sNoSuchThing.go\nend 0\n",
                              ":10: error: unknown object 'NoSuchThing'"},
                      BadFile{"ClickOnNothing", "+0 click NoSuchButton\nend 0\n",
                              ":10: error: no button 'NoSuchButton'"}));

TEST_F(Replay, AMissingFileIsExitTwo) {
    const RunResult r = replay(dir_.file("none.rec"));
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("none.rec: error: cannot read the record file"), std::string::npos)
        << r.err;
}

}  // namespace
