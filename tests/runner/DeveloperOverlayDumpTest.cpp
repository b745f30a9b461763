// The developer overlay while it is off changes nothing a match shows: the same seeded
// match, once with the overlay in the scene and once with it taken out before play,
// dumps the same state but for the overlay's own entry.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/prefs/PrefsTestSupport.h"
#include "runner/HeadlessSession.h"
#include "runner/ScenarioRunner.h"
#include "support/StateDumps.h"

namespace velmora {
namespace {

using engine::testing_support::ScratchFolder;
using nlohmann::json;

constexpr const char* kMenusToMatch = R"(
call GameManager.CloseAllPanelActiveOne MenuPenelSet
press playButton
press friendlyButton
wait 0.1
)";

// A rally of a few shots with both controls, then the state.
constexpr const char* kRally = R"(
call GameManager.showgameplayobjects
call GameManager.resetMethod
wait 2.05
call Player.shoot straight
wait 2.5
swipe shootBtn 60 200 0.2
wait 3
key b
tap shootBtn
wait 4
dump
)";

json playMatch(const std::string& prefs, bool withoutOverlay) {
    headless::SessionOptions options;
    options.seed = 7;
    options.prefsPath = prefs;
    headless::HeadlessSession session(options);
    std::ostringstream out;
    std::ostringstream err;
    headless::ScenarioRunner runner(session, "match.vms", out, err);
    EXPECT_EQ(runner.run(kMenusToMatch), headless::ScenarioRunner::kOk) << err.str();
    if (withoutOverlay) {
        engine::GameObject* overlay = session.engine().scene().find("DeveloperOverlay");
        EXPECT_NE(overlay, nullptr);
        if (overlay) session.engine().scene().destroy(*overlay);
    }
    EXPECT_EQ(runner.run(kRally), headless::ScenarioRunner::kOk) << err.str();
    const std::vector<json> dumps = testing_support::stateDumps(out.str());
    return dumps.empty() ? json::object() : dumps.front();
}

// The dump without the overlay's own object and field.
json withoutOverlayEntries(json dump) {
    for (const char* part : {"active", "positions"}) dump[part].erase("DeveloperOverlay");
    dump["fields"].erase("DeveloperOverlay.shown");
    return dump;
}

TEST(DeveloperOverlayOff, LeavesTheStateOfAMatchAsItWas) {
    ScratchFolder a;
    ScratchFolder b;
    ASSERT_TRUE(a.ok() && b.ok());
    const json with = playMatch(a.file("prefs.sqlite3"), false);
    const json without = playMatch(b.file("prefs.sqlite3"), true);
    ASSERT_TRUE(with.contains("fields"));
    EXPECT_EQ(with["fields"]["DeveloperOverlay.shown"], false);
    EXPECT_FALSE(without["active"].contains("DeveloperOverlay"));
    // The match really was played: points were scored and the readout kept running.
    EXPECT_GT(with["fields"]["GameManager.playerScore"].get<int>() +
                  with["fields"]["GameManager.opponentScore"].get<int>(),
              0);
    EXPECT_NE(with["texts"]["infoText"].get<std::string>().find("Magnitude"), std::string::npos);
    // None of the overlay's pieces exist, and "b" launched nothing.
    for (const char* piece : {"fpshower", "sightLine", "Followup", "cannonball", "playerFire"})
        EXPECT_FALSE(with["active"].contains(piece)) << piece;
    const json left = withoutOverlayEntries(with);
    const json right = withoutOverlayEntries(without);
    for (const auto& [key, value] : left.items()) EXPECT_EQ(value, right[key]) << key;
    EXPECT_EQ(left.size(), right.size());
}

}  // namespace
}  // namespace velmora
