// The settings' vibration switch across runs of the program on one store file: switched off
// by its button in one run, the next run starts with it off and says so on the button, and
// switching it on again is kept as well. The sound setting is left as it was.
#include <gtest/gtest.h>

#include <string>

#include "platform/prefs/PrefsTestSupport.h"
#include "platform/prefs/SqlitePreferences.h"
#include "support/ProgramRun.h"

namespace {

using velmora::engine::testing_support::ScratchFolder;
using velmora::testing_support::RunResult;
using velmora::testing_support::runScript;

class VibrationSetting : public ::testing::Test {
protected:
    RunResult script(const std::string& name, const std::string& text) {
        return runScript(dir_, name, text, dir_.file("prefs.sqlite3"));
    }
    int stored(const char* key) {
        auto prefs = velmora::engine::SqlitePreferences::open(dir_.file("prefs.sqlite3"));
        return prefs->getInt(key, -1);
    }
    ScratchFolder dir_;
};

// From the main menu into the settings dialog.
const std::string kToSettings =
    "frames 1\ncall GameManager.CloseAllPanelActiveOne MenuPenelSet\npress settingsButton\n"
    "expect active.vibrationSwitch true\n";

TEST_F(VibrationSetting, TheSwitchIsKeptAcrossRuns) {
    const struct {
        const char* name;
        const char* before;  // the caption the run starts with
        const char* after;   // and after one press
        int kept;            // the stored "vibration" afterwards
    } runs[] = {
        {"first.vms", "VIBRATION: ON", "VIBRATION: OFF", 0},
        {"second.vms", "VIBRATION: OFF", "VIBRATION: ON", 1},
        {"third.vms", "VIBRATION: ON", "VIBRATION: OFF", 0},
    };
    for (const auto& run : runs) {
        SCOPED_TRACE(run.name);
        const RunResult r = script(
            run.name, kToSettings + "expect texts.vibrationSwitchText \"" + run.before +
                          "\"\npress vibrationSwitch\nexpect texts.vibrationSwitchText \"" +
                          run.after + "\"\nexpect prefs.vibration " + std::to_string(run.kept) +
                          "\nexpect fields.HitHaptics.vibration " + (run.kept ? "true" : "false") +
                          "\nexpect prefs.sound 1\n");
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(stored("vibration"), run.kept);
    }
}

}  // namespace
