// The feel of the rally as the game installs it: a short buzz on each of the player's hits,
// a longer one on a point the player wins, nothing for the opponent's hits or a new match;
// the settings' switch stops them, shows its state and keeps it in "vibration".
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "game/GameManager.h"
#include "game/SavedProgress.h"
#include "match/HitHaptics.h"
#include "match/Player.h"
#include "match/ShotTimeActivator.h"
#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/haptics/RecordingHaptics.h"
#include "platform/prefs/Preferences.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "scenes/Game.h"

namespace velmora::test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class HitHapticsTest : public ::testing::Test {
protected:
    // `stored`: the "vibration" preference before the game starts (none for missing).
    void start(std::optional<int> stored = std::nullopt) {
        engine::ClassFields::instance().resetAll();
        haptics = &engine.addModule<engine::RecordingHaptics>();
        if (stored) progress::write(engine.prefs(), progress::vibration, *stored);
        ASSERT_TRUE(installGame(engine));
        gm = engine.scene().findComponent<GameManager>();
        watcher = engine.scene().findComponent<HitHaptics>();
        player = engine.scene().find("Player")->getComponent<Player>();
        ASSERT_NE(gm, nullptr);
        ASSERT_NE(watcher, nullptr);
        ASSERT_NE(player, nullptr);
        engine.advance(kFrame);
        gm->isPaused = false;
    }
    void TearDown() override { engine::ClassFields::instance().resetAll(); }

    // A straight button shot by the player inside the shot window, and the frame after it.
    void playerHits() {
        ShotTimeActivator::readyToShot = true;
        player->myTurn = true;
        player->shoot("straight");
        engine.advance(kFrame);
    }
    void opponentHits() {
        player->myTurn = true;  // the opponent's launch hands the turn to the player
        gm->noteShot();
        engine.advance(kFrame);
    }
    void playerScores() {
        GameManager::playerScore += 1;
        engine.advance(kFrame);
    }
    std::string caption() {
        const engine::GameObject* label = engine.scene().find("vibrationSwitchText");
        return label ? label->getComponent<engine::Text>()->text : "";
    }

    engine::Engine engine;
    engine::RecordingHaptics* haptics = nullptr;
    GameManager* gm = nullptr;
    HitHaptics* watcher = nullptr;
    Player* player = nullptr;
};

TEST_F(HitHapticsTest, HitsAndPointsBuzzByTheirLengths) {
    start();
    const int hit = watcher->hitMilliseconds;
    const int point = watcher->pointMilliseconds;
    ASSERT_LT(hit, point);
    haptics->clear();
    playerHits();
    EXPECT_EQ(haptics->calls(), std::vector<int>{hit});
    opponentHits();
    EXPECT_EQ(haptics->calls(), std::vector<int>{hit}) << "the opponent's hit is not felt";
    playerScores();
    EXPECT_EQ(haptics->calls(), (std::vector<int>{hit, point}));
    // A new match puts the score back: no point for that.
    gm->resetMethod();
    engine.advance(kFrame);
    EXPECT_EQ(haptics->calls(), (std::vector<int>{hit, point}));
}

TEST_F(HitHapticsTest, ARefusedShotIsNoHit) {
    start();
    haptics->clear();
    ShotTimeActivator::readyToShot = false;  // the shuttle is not in reach
    player->myTurn = true;
    player->shoot("left");
    engine.advance(kFrame);
    EXPECT_TRUE(haptics->calls().empty());
}

TEST_F(HitHapticsTest, TheSwitchStopsTheBuzzAndKeepsTheChoice) {
    start();
    EXPECT_TRUE(watcher->vibration) << "on for a fresh install";
    EXPECT_EQ(caption(), "VIBRATION: ON");
    haptics->clear();

    engine::GameObject* toggle = engine.scene().find("vibrationSwitch");
    ASSERT_NE(toggle, nullptr);
    toggle->getComponent<engine::Button>()->onClick.invoke();
    EXPECT_FALSE(watcher->vibration);
    EXPECT_EQ(progress::read(engine.prefs(), progress::vibration), 0);
    EXPECT_EQ(caption(), "VIBRATION: OFF");
    playerHits();
    playerScores();
    EXPECT_TRUE(haptics->calls().empty());

    // Switched on again, the hits and points made while it was off stay unfelt.
    watcher->toggle();
    engine.advance(kFrame);
    EXPECT_TRUE(haptics->calls().empty());
    EXPECT_EQ(progress::read(engine.prefs(), progress::vibration), 1);
    EXPECT_EQ(caption(), "VIBRATION: ON");
    playerHits();
    EXPECT_EQ(haptics->calls().size(), 1u);
}

struct StoredCase {
    const char* name;
    std::optional<int> stored;
    bool on;
};

void PrintTo(const StoredCase& c, std::ostream* os) { *os << c.name; }

class HitHapticsStored : public HitHapticsTest, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(HitHapticsStored, TheStoredChoiceIsTakenAtStart) {
    const StoredCase& c = GetParam();
    start(c.stored);
    EXPECT_EQ(watcher->vibration, c.on);
    EXPECT_EQ(caption(), c.on ? "VIBRATION: ON" : "VIBRATION: OFF");
    haptics->clear();
    playerHits();
    EXPECT_EQ(haptics->calls().size(), c.on ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Preference, HitHapticsStored,
                         ::testing::Values(StoredCase{"Missing", std::nullopt, true},
                                           StoredCase{"Off", 0, false}, StoredCase{"On", 1, true},
                                           StoredCase{"AnyOtherIsOn", 7, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velmora::test
