// The per-frame refresh's own steps: the shop requests, the control overlay, the match
// markers and the debug readout, every frame and also while the game is paused.
#include <gtest/gtest.h>

#include <string>

#include "career/CareerFixture.h"
#include "game/SavedProgress.h"
#include "match/ShotTimeActivator.h"
#include "platform/GameTime.h"
#include "platform/Rigidbody.h"

namespace velmora::test {
namespace {

class Refresh : public CareerFixture {
protected:
    void SetUp() override {
        CareerFixture::SetUp();
        wake();
        setShown(gm->store_panel, false);
    }
    static void setShown(const engine::Ref<engine::GameObject>& o, bool shown) {
        o->setActive(shown);
    }
};

// The three shop requests: the one set opens the shop and is cleared; the others stay.
using ShopRequest = bool GameManager::*;

class RefreshShop : public Refresh, public ::testing::WithParamInterface<ShopRequest> {};

TEST_P(RefreshShop, ARequestOpensTheShopOnceAndIsCleared) {
    gm->*GetParam() = true;
    step();
    EXPECT_TRUE(shown(gm->store_panel));
    for (ShopRequest r : {&GameManager::store_mainmenu_btn, &GameManager::store_modeselection_btn,
                          &GameManager::store_entername_btn})
        EXPECT_FALSE(gm->*r);
    gm->tornament_fun("store_back_btn");
    step();
    EXPECT_FALSE(shown(gm->store_panel));  // a cleared request does not open it again
}

INSTANTIATE_TEST_SUITE_P(ThreeScreens, RefreshShop,
                         ::testing::Values(&GameManager::store_mainmenu_btn,
                                           &GameManager::store_modeselection_btn,
                                           &GameManager::store_entername_btn));

TEST_F(Refresh, TheShopKeyOpensTheShopAtTheNextFrameEvenWhilePaused) {
    gm->time().timeScale = 0.0f;
    gm->tornament_fun("store_btn_press_entername");
    EXPECT_FALSE(shown(gm->store_panel));
    step();
    EXPECT_TRUE(shown(gm->store_panel));
    EXPECT_FALSE(gm->store_entername_btn);
}

// The markers before a frame, after it (with the shot window) and after one more frame.
struct MarkerCase {
    int friendlyBefore;
    int tournamentBefore;
    int friendlyAfter;
    int tournamentAfter;
    bool shotWindowOpens;
    int tournamentAfterNextFrame;
};

class RefreshMarkers : public Refresh, public ::testing::WithParamInterface<MarkerCase> {};

TEST_P(RefreshMarkers, AFriendlyStartOpensTheShotWindowOnce) {
    const MarkerCase& c = GetParam();
    progress::write(prefs(), progress::friendlyMatch, c.friendlyBefore);
    progress::write(prefs(), progress::tournamentMatch, c.tournamentBefore);
    ShotTimeActivator::readyToShot = false;
    step();
    EXPECT_EQ(progress::read(prefs(), progress::friendlyMatch), c.friendlyAfter);
    EXPECT_EQ(progress::read(prefs(), progress::tournamentMatch), c.tournamentAfter);
    EXPECT_EQ(ShotTimeActivator::readyToShot, c.shotWindowOpens);
    // The friendly marker is used up; a tournament marker left waiting goes next frame.
    ShotTimeActivator::readyToShot = false;
    step();
    EXPECT_FALSE(ShotTimeActivator::readyToShot);
    EXPECT_EQ(progress::read(prefs(), progress::friendlyMatch), c.friendlyAfter);
    EXPECT_EQ(progress::read(prefs(), progress::tournamentMatch), c.tournamentAfterNextFrame);
}

INSTANTIATE_TEST_SUITE_P(Markers, RefreshMarkers,
                         ::testing::Values(MarkerCase{2, 0, 3, 0, true, 0},
                                           // The friendly marker goes first, alone.
                                           MarkerCase{2, 2, 3, 2, true, 3},
                                           MarkerCase{3, 2, 3, 3, false, 3},
                                           MarkerCase{0, 2, 0, 3, false, 3},
                                           MarkerCase{1, 1, 1, 1, false, 1}));

// Frames with neither marker started leave them alone until the store changes: a match
// started after them is seen at the next frame.
TEST_F(Refresh, AMatchStartedAfterIdleFramesIsSeenAtTheNextFrame) {
    const struct {
        progress::IntKey marker;
        bool shotWindowOpens;
    } cases[] = {{progress::friendlyMatch, true}, {progress::tournamentMatch, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.marker.name);
        progress::write(prefs(), progress::friendlyMatch, 0);
        progress::write(prefs(), progress::tournamentMatch, 0);
        step(3);
        ShotTimeActivator::readyToShot = false;
        progress::write(prefs(), c.marker, 2);
        step();
        EXPECT_EQ(progress::read(prefs(), c.marker), 3);
        EXPECT_EQ(ShotTimeActivator::readyToShot, c.shotWindowOpens);
    }
}

TEST_F(Refresh, ChangeControlSwapsTheOverlaysAtTheNextFrame) {
    gm->touch_btn = &gm->gamePlayUI->scene().createObject("touch_btn");
    gm->full_btns = &gm->gamePlayUI->scene().createObject("full_btns");
    gm->changeC = false;
    step();
    EXPECT_TRUE(shown(gm->touch_btn));
    EXPECT_FALSE(shown(gm->full_btns));
    gm->tornament_fun("changecontrol");
    step();
    EXPECT_FALSE(shown(gm->touch_btn));
    EXPECT_TRUE(shown(gm->full_btns));
    gm->tornament_fun("changecontrol");
    step();
    EXPECT_TRUE(shown(gm->touch_btn));
    EXPECT_FALSE(shown(gm->full_btns));
}

TEST_F(Refresh, TheDebugReadoutFollowsTheShuttleEveryFrame) {
    engine::GameObject& ball = engine.scene().createObject("Ball");
    auto& body = ball.addComponent<engine::Rigidbody>();
    body.setUseGravity(false);
    body.setKinematic(true);
    gm->ball = &ball;
    auto& label = engine.scene().createObject("infoText").addComponent<engine::Text>();
    gm->infoText = &label;
    body.setDrag(0.5f);
    step();
    EXPECT_EQ(label.text, " Magnitude: 0Drag: 0.5");
    body.setDrag(1.5f);
    step();
    EXPECT_EQ(label.text, " Magnitude: 0Drag: 1.5");
    // A shuttle at rest shows the same text every frame, put back over whatever was written.
    label.text = "written over";
    step();
    EXPECT_EQ(label.text, " Magnitude: 0Drag: 1.5");
    body.setKinematic(false);
    body.setVelocity({3.0f, 4.0f, 0.0f});
    gm->updateDebugReadout();
    EXPECT_EQ(label.text, " Magnitude: 5Drag: 1.5");
}

}  // namespace
}  // namespace velmora::test
