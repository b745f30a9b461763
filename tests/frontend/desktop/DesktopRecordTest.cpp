// The desktop program's --record: what the window played (frames of real, varying length,
// the window's size, the start-up with advertisements that fill) replays headless to the
// state the window ended in.
#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>
#include <string>

#include "platform/prefs/PrefsTestSupport.h"
#include "support/ProgramRun.h"

namespace {

using velmora::engine::testing_support::readFile;
using velmora::engine::testing_support::ScratchFolder;
using velmora::testing_support::headlessProgram;
using velmora::testing_support::quoted;
using velmora::testing_support::runProgram;
using velmora::testing_support::RunResult;

// The last "state-hash XXXXXXXXXXXXXXXX" of a text; empty when there is none.
std::string lastHash(const std::string& text) {
    static const std::regex hash("state-hash ([0-9a-f]{16})");
    std::string found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), hash);
         it != std::sregex_iterator(); ++it)
        found = (*it)[1];
    return found;
}

struct RecordCase {
    const char* name;
    const char* args;  // besides --record and --prefs
};

void PrintTo(const RecordCase& c, std::ostream* os) { *os << c.name; }

class DesktopRecord : public ::testing::TestWithParam<RecordCase> {
protected:
    void SetUp() override {
        if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0)
            GTEST_SKIP() << "xvfb-run is not installed";
    }
    ScratchFolder dir_;
};

TEST_P(DesktopRecord, ReplaysHeadlessToTheWindowsLastState) {
    const std::string record = dir_.file("window.rec");
    const RunResult played =
        runProgram(dir_, "env ALSOFT_DRIVERS=null xvfb-run -a -s '-screen 0 1280x720x24' " +
                             quoted(VELMORA_DESKTOP_BIN) + " " + GetParam().args + " --record " +
                             quoted(record) + " --prefs " + quoted(dir_.file("prefs.sqlite3")));
    ASSERT_EQ(played.exitCode, 0) << played.err;
    // The program names the hash it ended in beside the record's file.
    const std::string windowHash = lastHash(played.err);
    ASSERT_FALSE(windowHash.empty()) << played.err;
    EXPECT_NE(readFile(record).find(" screen 1280 720 desktop\n"), std::string::npos);

    const RunResult replayed = runProgram(dir_, headlessProgram() + " replay " + quoted(record));
    ASSERT_EQ(replayed.exitCode, 0) << replayed.err;
    EXPECT_EQ(lastHash(replayed.out), windowHash);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, DesktopRecord,
    ::testing::Values(
        // Played as a person plays: from the splash, frames paced to real time.
        RecordCase{"Playing", "--hidden --quit-after 5"},
        // A scenario played in the window: the script's input and commands.
        RecordCase{"AScript", "--hidden --fast --script '" VELMORA_SOURCE_DIR
                              "/tests/scenarios/swipe_rally.vms'"}));

}  // namespace
