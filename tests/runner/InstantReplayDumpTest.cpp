// Watching the instant replay changes nothing of the match: the state dumped just before
// REPLAY equals the state just after SKIP, and the match then plays on exactly as the same
// seeded match does without the replay (only the clock's frame count, real time, the log
// and the replay's own camera and fields differ).
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "platform/prefs/PrefsTestSupport.h"
#include "runner/HeadlessSession.h"
#include "runner/ScenarioRunner.h"
#include "support/StateDumps.h"

namespace velmora {
namespace {

using engine::testing_support::ScratchFolder;
using nlohmann::json;

// rally_cues' rally, stopped in the pause between the point and the next serve.
constexpr const char* kRallyToThePoint = R"(
call GameManager.CloseAllPanelActiveOne MenuPenelSet
press playButton
press friendlyButton
frames 2
wait 0.1
call GameManager.restart_button
frames 1
seed 10
swipe shootBtn 30 150 0.2
frames 64
swipe shootBtn 90 150 0.05
frames 42
seed 6
swipe shootBtn 150 150 0.05
frames 140
expect fields.GameManager.isPaused true
expect fields.RallyRecorder.recording false
dump
)";

constexpr const char* kWatch = R"(
call ReplayPlayer.play
expect fields.ReplayPlayer.watching true
frames 200
call ReplayPlayer.skip
dump
)";

// The serve hand-over, the player's next serve and the opponent's return.
constexpr const char* kPlayOn = R"(
wait 1.5
seed 3
call Player.shoot straight
wait 2
dump
)";

std::vector<json> playMatch(const std::string& prefs, bool watch) {
    headless::SessionOptions options;
    options.seed = 7;
    options.prefsPath = prefs;
    headless::HeadlessSession session(options);
    std::ostringstream out;
    std::ostringstream err;
    headless::ScenarioRunner runner(session, "replay.vms", out, err);
    EXPECT_EQ(runner.run(kRallyToThePoint), headless::ScenarioRunner::kOk) << err.str();
    if (watch) {
        EXPECT_EQ(runner.run(kWatch), headless::ScenarioRunner::kOk) << err.str();
    }
    EXPECT_EQ(runner.run(kPlayOn), headless::ScenarioRunner::kOk) << err.str();
    return testing_support::stateDumps(out.str());
}

// The dump without what watching may change: the frame count, real time, the log, and the
// replay's own camera and fields.
json matchState(json dump) {
    for (const char* key : {"frame", "realTime", "log", "logErrors"}) dump.erase(key);
    dump["positions"].erase("replayCamera");
    for (auto it = dump["fields"].begin(); it != dump["fields"].end();) {
        if (it.key().rfind("ReplayPlayer.", 0) == 0)
            it = dump["fields"].erase(it);
        else
            ++it;
    }
    return dump;
}

TEST(InstantReplayDump, WatchingLeavesTheMatchAsItWas) {
    ScratchFolder a;
    ScratchFolder b;
    ASSERT_TRUE(a.ok() && b.ok());
    const std::vector<json> watched = playMatch(a.file("prefs.sqlite3"), true);
    const std::vector<json> plain = playMatch(b.file("prefs.sqlite3"), false);
    ASSERT_EQ(watched.size(), 3u);
    ASSERT_EQ(plain.size(), 2u);
    // The replay ran: 200 frames went by, none of them game time.
    EXPECT_EQ(watched[1]["frame"].get<int>(), watched[0]["frame"].get<int>() + 200);
    EXPECT_EQ(watched[1]["time"], watched[0]["time"]);
    EXPECT_GT(watched[1]["fields"]["ReplayPlayer.replayFrame"].get<int>(), 0);

    EXPECT_EQ(matchState(watched[1]), matchState(watched[0]));
    // The match plays on as if nobody had watched.
    EXPECT_EQ(matchState(watched[2]), matchState(plain[1]));
    EXPECT_NE(matchState(plain[1]), matchState(plain[0]));
}

}  // namespace
}  // namespace velmora
