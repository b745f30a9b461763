// The command line of velmora-headless as scripts and CI meet it: the built program, run
// with each verb and its options, with lines it must refuse (exit 2 and a message naming
// the fault, before anything runs), and asked for its help.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "platform/prefs/PrefsTestSupport.h"
#include "platform/prefs/SqlitePreferences.h"
#include "support/ProgramRun.h"

namespace {

using velmora::engine::testing_support::ScratchFolder;
using velmora::engine::testing_support::writeFile;

using velmora::testing_support::headlessProgram;
using velmora::testing_support::quoted;
using velmora::testing_support::runProgram;
using velmora::testing_support::RunResult;

// GoogleTest builds a new fixture for each test, so each one gets its own scratch folder and no
// preferences carry over between tests.
class HeadlessCommandLine : public ::testing::Test {
protected:
    // Runs velmora-headless with `args` (shell words) in the scratch folder; `pipe` may
    // cut its output short (`| head -n 1`).
    RunResult run(const std::string& args, const std::string& pipe = "") {
        // Changing into the scratch folder first lets the tests name their script files without a
        // path, as in `script check.vms`.
        return runProgram(
            dir_, "cd " + quoted(dir_.path()) + " && " + headlessProgram() + " " + args, pipe);
    }
    // The arguments pass through a shell, so the single quotes keep a path with spaces as one
    // word.
    std::string prefs() const { return "'" + dir_.file("prefs.sqlite3") + "'"; }

    ScratchFolder dir_;
};

// Adds one for each line whose beginning matches, so the same words further along a line do not
// count.
int countLinesStartingWith(const std::string& text, const std::string& start) {
    int n = 0;
    std::istringstream lines(text);
    for (std::string l; std::getline(lines, l);) n += l.starts_with(start);
    return n;
}

// The script's own expect commands check the memory option and the loaded scene from inside the
// run. Its dump puts the state on stdout, which is parsed below as JSON.
TEST_F(HeadlessCommandLine, ScriptTakesItsFileAndTheSessionOptions) {
    writeFile(dir_.file("check.vms"),
              "frames 2\nexpect device.memoryMB 600\nexpect scene ZadUdevev\n"
              "set-pref coins int 75\ndump\n");
    const RunResult r = run("script check.vms --seed 7 --memory-mb 600 --log --prefs " + prefs());
    // An assertion rather than an expectation: after a failed run, the store and the output below
    // would not be worth reading.
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // --prefs: the script's write landed in the named store.
    auto store = velmora::engine::SqlitePreferences::open(dir_.file("prefs.sqlite3"));
    ASSERT_TRUE(store);
    // The fallback of 0 differs from 75, so a write that never reached the store fails here.
    EXPECT_EQ(store->getInt("coins", 0), 75);
    // --log: every line of the game's log was echoed to stderr as it was written.
    const auto state = nlohmann::json::parse(r.out);
    // An empty log would let the loop below pass without comparing anything.
    ASSERT_FALSE(state["log"].empty());
    for (const auto& line : state["log"])
        EXPECT_NE(r.err.find(line.get<std::string>()), std::string::npos) << line;
}

// Without the game the script expects no active objects and an empty scene name, where the run
// above expects the match scene.
TEST_F(HeadlessCommandLine, ScriptWithoutTheGameRunsABareEngine) {
    writeFile(dir_.file("bare.vms"), "frames 1\nexpect active {}\nexpect scene \"\"\n");
    const RunResult r = run("script bare.vms --no-game --prefs " + prefs());
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // Options may also come before the file.
    EXPECT_EQ(run("script --no-game --prefs " + prefs() + " bare.vms").exitCode, 0);
}

TEST_F(HeadlessCommandLine, AutoplayTakesTheBotAndSessionOptions) {
    // A bot that only serves keeps the matches short.
    const RunResult r =
        run("autoplay --matches 2 --seed 5 --skill 0 --swipe-share 0.25 --quiet "
            "--memory-mb 800 --prefs " +
            prefs());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // The first line repeats the options as the program understood them, which shows that each was
    // parsed. The memory size is not part of it, so for that option only its acceptance is tested.
    EXPECT_EQ(countLinesStartingWith(
                  r.out, "autoplay: 2 matches to 10, skill 0, swipe share 0.25, seed 5"),
              1)
        << r.out;
    // The space after the word keeps a line that begins with "matches" out of the count.
    EXPECT_EQ(countLinesStartingWith(r.out, "match "), 2) << r.out;
    // Zero means something here because the next test shows that rally lines do appear without
    // --quiet.
    EXPECT_EQ(countLinesStartingWith(r.out, "rally "), 0) << "--quiet: " << r.out;
    EXPECT_EQ(countLinesStartingWith(r.out, "summary: 2 matches"), 1) << r.out;
}

// Only the skill is given, so the first line must show the defaults for the rest: one match, swipe
// share 0.5 and seed 1.
TEST_F(HeadlessCommandLine, AutoplayDefaultsToOneMatchWithRallyLines) {
    const RunResult r = run("autoplay --skill 0 --prefs " + prefs());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(countLinesStartingWith(r.out,
                                     "autoplay: 1 matches to 10, skill 0, swipe share "
                                     "0.5, seed 1"),
              1)
        << r.out;
    EXPECT_GT(countLinesStartingWith(r.out, "rally "), 0) << r.out;
}

// balance plays 10 matches per level pair unless told otherwise; its first line says what
// it was asked (the rest of a full table is not needed here).
TEST_F(HeadlessCommandLine, BalanceTakesTheBotOptionsAndDefaultsToTenMatches) {
    // The first case leaves out --matches and --seed to show their defaults, 10 and 1; the second
    // sets every option to something else.
    const struct {
        const char* args;
        const char* header;
    } cases[] = {
        {"balance --skill 0 --swipe-share 0",
         "balance: 10 matches to 10 per level pair, skill 0, swipe share 0, seed 1"},
        {"balance --matches 3 --seed 9 --skill 0.5 --swipe-share 1 --memory-mb 900",
         "balance: 3 matches to 10 per level pair, skill 0.5, swipe share 1, seed 9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        // Only the first line is compared, exactly and with its line feed. The exit code is not
        // checked, since head may close the pipe while the program is still writing.
        const RunResult r = run(std::string(c.args) + " --prefs " + prefs(), " | head -n 1");
        EXPECT_EQ(r.out, std::string(c.header) + "\n") << r.err;
    }
}

// Run without options, the command must print its report and the note that this was a dry run. The
// test looks at the output only, not at any file.
TEST_F(HeadlessCommandLine, CalibrateWithoutWriteOnlyReports) {
    const RunResult r = run("calibrate");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("target-pair calibration:"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("(dry run: pass --write"), std::string::npos) << r.out;
}

// Plain pointers are enough because every case is built from string literals, which live as long
// as the program.
struct BadLine {
    const char* args;
    const char* message;  // in stderr after "velmora-headless: "
};

// GoogleTest finds this through the argument's namespace, so it must stay in the same one as
// BadLine. Without it a failing case would be printed as raw bytes instead of its command line.
void PrintTo(const BadLine& c, std::ostream* os) { *os << c.args; }

// Deriving from the plain fixture gives the parameterised test the same run() helper while the
// TEST_F cases stay without parameters. A new bad line needs only an entry in one of the lists
// below.
class HeadlessCommandLineRefuses : public HeadlessCommandLine,
                                   public ::testing::WithParamInterface<BadLine> {};

// Each line runs just as listed, without the scratch --prefs that other tests add. The script
// files named in the cases are never created, so the expected message must come from checking the
// command line and not from opening the file.
TEST_P(HeadlessCommandLineRefuses, ExitsTwoNamingTheFault) {
    const BadLine& c = GetParam();
    const RunResult r = run(c.args);
    EXPECT_EQ(r.exitCode, 2) << r.err;
    // A substring match, so a case may give just the start of a message, such as "script: --seed",
    // and leave the remaining wording free to change.
    EXPECT_NE(r.err.find(std::string("velmora-headless: ") + c.message), std::string::npos)
        << r.err;
    EXPECT_EQ(r.out, "") << "nothing runs on a bad line";
}

// A plain first word is taken for a verb and an option-like one for a stray argument, so the two
// get different messages. The first text stops after "calibrate", leaving the end of the verb list
// open.
INSTANTIATE_TEST_SUITE_P(
    UnknownVerb, HeadlessCommandLineRefuses,
    ::testing::Values(BadLine{"fly",
                              "unknown verb 'fly' (verbs: script, autoplay, balance, "
                              "calibrate"},
                      BadLine{"--frobnicate", "unexpected argument: --frobnicate"}));

// Covers the missing script file and options that end the line without their value. For the latter
// only the verb and the option name are fixed.
INSTANTIATE_TEST_SUITE_P(MissingArgument, HeadlessCommandLineRefuses,
                         ::testing::Values(BadLine{"script", "script: FILE is required"},
                                           BadLine{"script x.vms --seed", "script: --seed"},
                                           BadLine{"autoplay --skill", "autoplay: --skill"},
                                           BadLine{"balance --prefs", "balance: --prefs"}));

// Covers values on both sides of each range: 2, 1.5 and -0.1 for the shares, 0 and 1000001 for the
// counts. nan needs its own case because it compares false with both bounds, so a test for "below
// 0 or above 1" would let it through. 1e3 and 0x10 show that integers must be plain decimal
// digits. The shell turns '' into an empty argument, which is different from leaving the path out.
INSTANTIATE_TEST_SUITE_P(
    BadValue, HeadlessCommandLineRefuses,
    ::testing::Values(
        BadLine{"autoplay --skill 2", "autoplay: --skill: needs a number from 0 to 1, got '2'"},
        BadLine{"autoplay --skill nan", "autoplay: --skill: needs a number from 0 to 1, got 'nan'"},
        BadLine{"autoplay --swipe-share 1.5",
                "autoplay: --swipe-share: needs a number from 0 to 1"},
        BadLine{"balance --swipe-share -0.1", "balance: --swipe-share: needs a number from 0 to 1"},
        BadLine{"balance --matches 0", "balance: --matches: needs a positive integer, got '0'"},
        BadLine{"autoplay --matches 1000001", "autoplay: --matches: needs a positive integer"},
        BadLine{"autoplay --matches 1e3",
                "autoplay: --matches: needs a positive integer, got '1e3'"},
        BadLine{"script x.vms --seed -1", "script: --seed: needs a non-negative integer, got '-1'"},
        BadLine{"script x.vms --seed 0x10",
                "script: --seed: needs a non-negative integer, got '0x10'"},
        // Every value is checked, not only the last one given.
        BadLine{"autoplay --seed x --seed 2",
                "autoplay: --seed: needs a non-negative integer, got 'x'"},
        BadLine{"script x.vms --memory-mb 0", "script: --memory-mb: needs a positive integer"},
        BadLine{"script x.vms --memory-mb 1000001",
                "script: --memory-mb: needs a positive integer"},
        BadLine{"script x.vms --prefs ''", "script: --prefs: needs a file path"}));

// An option is accepted only by the verbs that know it: --seed suits script but not calibrate. An
// unknown option's value is left over as well, so `--seed 1` is reported as two arguments and
// `--quiet` as one. Options placed before the verb get a message of their own.
INSTANTIATE_TEST_SUITE_P(
    OptionOfAnotherVerb, HeadlessCommandLineRefuses,
    ::testing::Values(
        BadLine{"calibrate --seed 1", "calibrate: unexpected arguments: --seed 1"},
        BadLine{"script x.vms --matches 3", "script: unexpected arguments: --matches 3"},
        BadLine{"balance --quiet", "balance: unexpected argument: --quiet"},
        BadLine{"script x.vms --write", "script: unexpected argument: --write"},
        BadLine{"autoplay --frobnicate", "autoplay: unexpected argument: --frobnicate"},
        BadLine{"--seed 1 script x.vms", "options come after the verb, not before it: --seed 1"}));

// script takes exactly one file, so the second is the one named; balance and calibrate take no
// plain words at all.
INSTANTIATE_TEST_SUITE_P(
    ExtraWord, HeadlessCommandLineRefuses,
    ::testing::Values(BadLine{"balance extra", "balance: unexpected argument: extra"},
                      BadLine{"script a.vms b.vms", "script: unexpected argument: b.vms"},
                      BadLine{"calibrate now", "calibrate: unexpected argument: now"}));

// The program's help: every verb's usage line with its options, the exit codes and the
// script commands; a verb's help: its options with what they do.
TEST_F(HeadlessCommandLine, HelpListsEveryVerbAndItsOptions) {
    // The empty string runs the program with no arguments, which must also print the help and exit
    // with 0, not be refused as a bad line.
    for (const char* args : {"--help", "-h", "help", ""}) {
        SCOPED_TRACE(std::string("'") + args + "'");
        const RunResult r = run(args);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        // Each entry is a fragment searched for on its own; "[--quiet]" stands apart from the
        // autoplay line, so the usage may wrap before it.
        for (const char* usage : {
                 "velmora-headless script FILE [--seed N] [--memory-mb N] [--prefs PATH] "
                 "[--no-game] [--log]",
                 "velmora-headless autoplay [--matches N] [--skill 0..1] [--swipe-share 0..1]",
                 "[--quiet]",
                 "velmora-headless balance [--matches N] [--skill 0..1] [--swipe-share 0..1]",
                 "velmora-headless calibrate [--write]",
                 "exit codes: 0",
                 "expect PATH VALUE",
             })
            EXPECT_NE(r.out.find(usage), std::string::npos) << usage << "\n" << r.out;
    }
    // Each verb's list holds what its own help must mention, including the differing defaults: 1
    // match for autoplay and 10 for balance. "set-pref KEY" checks that the help for script also
    // covers the script commands.
    const struct {
        const char* verb;
        std::vector<std::string> options;
    } verbs[] = {
        {"script",
         {"FILE", "--seed N", "--memory-mb N", "--prefs PATH", "--no-game", "--log",
          "set-pref KEY"}},
        {"autoplay",
         {"--matches N", "(default 1)", "--skill 0..1", "--swipe-share 0..1", "--quiet"}},
        {"balance", {"--matches N", "(default 10)", "--skill 0..1", "--swipe-share 0..1"}},
        {"calibrate", {"--write"}},
    };
    for (const auto& v : verbs) {
        SCOPED_TRACE(v.verb);
        const RunResult r = run(std::string(v.verb) + " --help");
        EXPECT_EQ(r.exitCode, 0) << r.err;
        // The usage line must name the verb that was asked for, so printing the general help
        // instead would not be enough.
        EXPECT_NE(r.out.find(std::string("Usage: velmora-headless ") + v.verb), std::string::npos)
            << r.out;
        for (const std::string& option : v.options)
            EXPECT_NE(r.out.find(option), std::string::npos) << option << "\n" << r.out;
    }
    // calibrate refuses --seed, so its help must not offer it. This also catches a help text that
    // lists the same options for every verb.
    EXPECT_EQ(run("calibrate --help").out.find("--seed"), std::string::npos);
}

}  // namespace
