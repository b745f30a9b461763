// A gamepad plays the game through the same input mapper as the window: from the main menu
// the d-pad moves the focus to PLAY and A presses it, then FRIENDLY MATCH; in the match A
// serves (the straight shot), the stick's flick returns the opponent's shot on the swipe
// control, and the rally ends in a point. Start pauses, and the focus and A resume.
#include <gtest/gtest.h>

#include <string>

#include "frontend/input/InputMapper.h"
#include "frontend/input/PadControls.h"
#include "game/GameManager.h"
#include "game/SavedProgress.h"
#include "match/Player.h"
#include "match/ShotTimeActivator.h"
#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/ui/UiSystem.h"
#include "scenes/Game.h"

namespace velmora::test {
namespace {

namespace fe = velmora::frontend;

constexpr float kFrame = 1.0f / 60.0f;

class PadPlays : public ::testing::Test {
protected:
    void SetUp() override {
        engine::ClassFields::instance().resetAll();
        // A returning player: the main menu comes first.
        progress::write(engine.prefs(), progress::Enter_Name_Panel, 2);
        ASSERT_TRUE(installGame(engine));
        mapper.setPadListener([this](const fe::PadState& s) { pad.padChanged(s, engine); });
        reading.connected = true;
        frames(2);
    }
    void TearDown() override { engine::ClassFields::instance().resetAll(); }

    // Frames as the window runs them: the pad read, the mapper flushed, the engine stepped.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            mapper.pad(reading);
            mapper.flush(engine.input());
            engine.advance(kFrame);
            pad.afterFrame(engine);
        }
    }
    // A button down for a frame, then up for one.
    void tap(fe::PadState::Button b) {
        reading.buttons[b] = true;
        frames(1);
        reading.buttons[b] = false;
        frames(1);
    }
    void flick(float x, float y) {
        reading.leftX = x;
        reading.leftY = y;
        frames(1);
        reading.leftX = reading.leftY = 0.0f;
        frames(1);
    }
    std::string focused() const {
        const engine::GameObject* o = pad.focus().focused();
        return o ? o->name() : "";
    }
    bool showing(const std::string& name) {
        const engine::GameObject* o = engine.scene().find(name);
        const auto* ui = engine.module<engine::UiSystem>();
        return o && ui && ui->isShowing(*o);
    }
    // Steps the focus with the d-pad until it reaches `name` (at most `steps` presses).
    bool focusOn(const std::string& name, fe::PadState::Button direction, int steps = 8) {
        for (int i = 0; i < steps && focused() != name; ++i) tap(direction);
        return focused() == name;
    }

    engine::Engine engine;
    fe::InputMapper mapper;
    fe::PadControls pad;
    fe::PadState reading;
};

TEST_F(PadPlays, APointFromTheMenus) {
    ASSERT_TRUE(showing("playButton"));
    tap(fe::PadState::Down);
    EXPECT_FALSE(focused().empty()) << "the first step takes a button";
    ASSERT_TRUE(focusOn("playButton", fe::PadState::Up) ||
                focusOn("playButton", fe::PadState::Left) ||
                focusOn("playButton", fe::PadState::Down))
        << "focused: " << focused();
    tap(fe::PadState::South);
    frames(2);
    ASSERT_TRUE(showing("friendlyButton"));
    EXPECT_TRUE(focused().empty()) << "the focus let go of the closed menu";
    tap(fe::PadState::Down);
    ASSERT_TRUE(focusOn("friendlyButton", fe::PadState::Up) ||
                focusOn("friendlyButton", fe::PadState::Down) ||
                focusOn("friendlyButton", fe::PadState::Right))
        << "focused: " << focused();
    tap(fe::PadState::South);
    frames(2);
    ASSERT_TRUE(showing("shootBtn")) << "the match screen with the swipe control";
    EXPECT_TRUE(focused().empty());

    GameManager* gm = engine.scene().findComponent<GameManager>();
    auto* player = engine.scene().find("Player")->getComponent<Player>();
    ASSERT_NE(gm, nullptr);
    ASSERT_NE(player, nullptr);
    // The turn hand-over of the new match, then the serve by A.
    frames(130);
    ASSERT_TRUE(player->myTurn);
    ASSERT_TRUE(ShotTimeActivator::readyToShot);
    const float servedFromZ = engine.scene().find("Ball")->transform().position().z;
    const long shotsBefore = gm->shotsMade();
    tap(fe::PadState::South);
    frames(10);
    EXPECT_GT(gm->shotsMade(), shotsBefore) << "A served";
    EXPECT_FALSE(player->myTurn);
    EXPECT_GT(engine.scene().find("Ball")->transform().position().z, servedFromZ + 0.5f)
        << "the shuttle flies toward the opponent";

    // The rally: each time the shuttle comes into the player's window, an upward flick.
    int flicks = 0;
    const int scoreBefore = GameManager::playerScore + GameManager::opponentScore;
    for (int f = 0;
         f < 60 * 40 && GameManager::playerScore + GameManager::opponentScore == scoreBefore; ++f) {
        if (ShotTimeActivator::readyToShot && player->myTurn && !gm->isPaused) {
            const long shots = gm->shotsMade();
            flick(0.0f, -1.0f);
            if (gm->shotsMade() > shots) ++flicks;
        } else {
            frames(1);
        }
    }
    EXPECT_EQ(GameManager::playerScore + GameManager::opponentScore, scoreBefore + 1)
        << "the rally ended in a point";
    EXPECT_GE(flicks, 1) << "a flick returned the opponent's shot";

    // Start pauses.
    frames(200);
    ASSERT_TRUE(showing("pauseButton") || showing("PauseButton") || showing("pause"));
    tap(fe::PadState::Start);
    frames(2);
    EXPECT_EQ(engine.time().timeScale, 0.0f) << "paused";
    // The pause dialog covers the match: the first step of the focus takes RESUME.
    tap(fe::PadState::Down);
    EXPECT_EQ(focused(), "resumeButton");
    tap(fe::PadState::South);
    frames(2);
    EXPECT_EQ(engine.time().timeScale, 1.0f) << "resumed by the pad";
    EXPECT_TRUE(focused().empty());
}

}  // namespace
}  // namespace velmora::test
