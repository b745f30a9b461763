// The match screen's cues as the game installs them: the shot buttons light while a button
// shot would be taken and dim otherwise, the swipe control's glow follows the window alone,
// a refused button shot flashes "TOO EARLY" before the shuttle came and "TOO LATE" after it
// went, a settling point flashes nothing, and the flash fades even in a frozen game.
#include <gtest/gtest.h>

#include <vector>

#include "game/GameManager.h"
#include "match/Player.h"
#include "match/RallyCues.h"
#include "match/ShotTimeActivator.h"
#include "platform/Engine.h"
#include "platform/GameTime.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/InstalledGameFixture.h"

namespace velmora::test {
namespace {

using engine::GameObject;

constexpr float kFrame = 1.0f / 60.0f;

class RallyCuesTest : public InstalledGame {
protected:
    void SetUp() override {
        InstalledGame::SetUp();
        cues = engine.scene().findComponent<RallyCues>();
        ASSERT_NE(cues, nullptr);
        player = engine.scene().find("Player")->getComponent<Player>();
        ASSERT_NE(player, nullptr);
        gm->isPaused = false;
    }
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.advance(kFrame);
    }
    // The rally as the cues read it: the shot window, the player's turn.
    void rally(bool windowOpen, bool playersTurn) {
        ShotTimeActivator::readyToShot = windowOpen;
        player->myTurn = playersTurn;
        step();
    }
    bool flashing() const { return cues->shotTimingText->gameObject().activeSelf(); }
    std::string flash() const { return cues->shotTimingText->text; }

    RallyCues* cues = nullptr;
    Player* player = nullptr;
};

TEST_F(RallyCuesTest, ButtonsLightForAButtonShotAndTheGlowForTheWindow) {
    struct Case {
        bool window, turn, settling;
        bool buttonsLit, glow;
    };
    const Case cases[] = {
        {true, true, false, true, true},     // the shuttle in reach on the player's turn
        {true, false, false, false, true},   // just after the player's own hit: a swipe still goes
        {false, true, false, false, false},  // the shuttle on its way
        {true, true, true, false, false},    // a point being settled
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "window " << c.window << " turn " << c.turn << " settling " << c.settling);
        gm->isPaused = c.settling;
        rally(c.window, c.turn);
        const engine::Color want = c.buttonsLit ? RallyCues::kLitButton : RallyCues::kDimButton;
        for (const auto* button : {&cues->shootLeft, &cues->shootStraight, &cues->shootRight}) {
            ASSERT_NE(button->get(), nullptr);
            EXPECT_EQ(button->get()->color, want);
        }
        EXPECT_EQ(cues->shootBtnGlow->activeSelf(), c.glow);
    }
}

// Unwatched, the buttons keep their tint while the glow still follows the window; watched
// again, the next frame tints them as the rally stands.
TEST_F(RallyCuesTest, UnwatchedButtonsWaitForTheirTint) {
    auto tints = [this] {
        std::vector<engine::Color> out;
        for (const auto* button : {&cues->shootLeft, &cues->shootStraight, &cues->shootRight})
            out.push_back(button->get()->color);
        return out;
    };
    const std::vector<engine::Color> dim(3, RallyCues::kDimButton);
    const std::vector<engine::Color> lit(3, RallyCues::kLitButton);
    rally(false, true);
    EXPECT_EQ(tints(), dim);
    engine.setPresenting(false);
    rally(true, true);
    EXPECT_EQ(tints(), dim);
    EXPECT_TRUE(cues->shootBtnGlow->activeSelf());
    engine.setPresenting(true);
    step();
    EXPECT_EQ(tints(), lit);
}

TEST_F(RallyCuesTest, ARefusedShotIsEarlyBeforeTheShuttleCameAndLateAfterItWent) {
    // The opponent's return on its way: too early.
    rally(false, true);
    cues->buttonShotTried();
    EXPECT_TRUE(flashing());
    EXPECT_EQ(flash(), "TOO EARLY");
    // The flash fades on real time, even with the game frozen.
    engine.time().timeScale = 0.0f;
    step(static_cast<int>(RallyCues::kFlashSeconds / kFrame) + 2);
    EXPECT_FALSE(flashing());
    engine.time().timeScale = 1.0f;

    // The shuttle came into reach and went by on this turn: too late.
    rally(true, true);
    rally(false, true);
    cues->buttonShotTried();
    EXPECT_EQ(flash(), "TOO LATE");

    // A shot in the window is no fault.
    step(static_cast<int>(RallyCues::kFlashSeconds / kFrame) + 2);
    rally(true, true);
    cues->buttonShotTried();
    EXPECT_FALSE(flashing());

    // A new turn starts fresh: early again.
    rally(false, false);
    rally(false, true);
    cues->buttonShotTried();
    EXPECT_EQ(flash(), "TOO EARLY");

    // While a point is being settled the buttons do nothing and say nothing.
    step(static_cast<int>(RallyCues::kFlashSeconds / kFrame) + 2);
    gm->isPaused = true;
    rally(false, true);
    cues->buttonShotTried();
    EXPECT_FALSE(flashing());
}

// A settled point puts up the landing mark and the point banner, a refused shot the flash:
// each goes down when its own time is up, however the others stand, and not before.
TEST_F(RallyCuesTest, EachCueGoesDownOnItsOwnTime) {
    const auto shown = [](const engine::Ref<GameObject>& o) { return o->activeSelf(); };
    const auto framesOf = [](float seconds) { return static_cast<int>(seconds / kFrame); };
    rally(false, true);
    gm->isPaused = true;
    rally(false, true);  // the point settles: mark and banner go up
    ASSERT_TRUE(shown(cues->landingMark));
    ASSERT_TRUE(shown(cues->pointBanner));
    gm->isPaused = false;
    rally(false, true);
    cues->buttonShotTried();  // the flash goes up a frame later than the others
    ASSERT_TRUE(flashing());

    struct Stage {
        float until;  // seconds since the point settled
        bool flash, mark, banner;
    };
    const Stage stages[] = {
        {RallyCues::kFlashSeconds - 0.1f, true, true, true},
        {RallyCues::kFlashSeconds + 0.1f, false, true, true},
        {RallyCues::kBannerSeconds - 0.1f, false, true, true},
        {RallyCues::kBannerSeconds + 0.1f, false, true, false},
        {RallyCues::kMarkSeconds - 0.1f, false, true, false},
        {RallyCues::kMarkSeconds + 0.1f, false, false, false},
    };
    int framesRun = 2;
    for (const Stage& st : stages) {
        SCOPED_TRACE(testing::Message() << "at " << st.until << " s");
        step(framesOf(st.until) - framesRun);
        framesRun = framesOf(st.until);
        EXPECT_EQ(flashing(), st.flash);
        EXPECT_EQ(shown(cues->landingMark), st.mark);
        EXPECT_EQ(shown(cues->pointBanner), st.banner);
    }
}

}  // namespace
}  // namespace velmora::test
