// The match scene's developer overlay: off by default, switched by F3 and by the settings
// toggle, kept as a preference; while off none of its pieces shows or runs.
#include <gtest/gtest.h>

#include <string>

#include "game/SavedProgress.h"
#include "match/MoveCamera.h"
#include "match/TrajectorySimulation.h"
#include "menus/DeveloperOverlay.h"
#include "menus/FPSCounter.h"
#include "platform/Input.h"
#include "platform/render/LineRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "scenes/InstalledGameFixture.h"

namespace velmora {
namespace {

using engine::GameObject;

// The objects the overlay shows, as the runner sees them.
constexpr const char* kPieces[] = {"fpshower",
                                   "infoText",
                                   "playerFire",
                                   "trajectorySimulationScript",
                                   "Followup",
                                   "BallisticTestLauncher",
                                   "ObjectBuilderScript",
                                   "mySwipeTest",
                                   "directrionIndication",
                                   "developerTools"};

// Adds lookups by name to the installed game. They search the current scene on each call and keep
// no pointers, so they still work after a test loads the scene again.
class DeveloperOverlayTest : public test::InstalledGame {
protected:
    DeveloperOverlay& overlay() {
        GameObject* o = engine.scene().find("DeveloperOverlay");
        EXPECT_NE(o, nullptr);
        return *o->getComponent<DeveloperOverlay>();
    }
    // Press and release each get a frame of their own, so one call is one complete key press and
    // the next call with the same key counts as a new one.
    void pressKey(const std::string& key) {
        engine.input().queueKey(key, true);
        engine.advance(kFrameSeconds);
        engine.input().queueKey(key, false);
        engine.advance(kFrameSeconds);
    }
    // False covers both an object that was never made and one that is made but hidden; a test that
    // cares which must ask find() itself.
    bool showing(const char* name) {
        const GameObject* o = engine.scene().find(name);
        return o && o->activeSelf();
    }
    int copies(const char* name) { return static_cast<int>(engine.scene().findAll(name).size()); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.advance(kFrameSeconds);
    }
};

TEST_F(DeveloperOverlayTest, OffByDefaultWithNothingMadeButTheReadout) {
    gm->showgameplayobjects();
    EXPECT_FALSE(overlay().shown);
    EXPECT_FALSE(showing("infoText"));
    for (const char* piece : kPieces) {
        // infoText is part of the scene from the start and merely hidden, so it was checked above;
        // the other nine pieces must not exist yet.
        if (std::string(piece) == "infoText") continue;
        EXPECT_EQ(engine.scene().find(piece), nullptr) << piece;
    }
    pressKey("b");
    EXPECT_EQ(copies("cannonball"), 0);
}

TEST_F(DeveloperOverlayTest, F3ShowsEveryPieceAndF3AgainHidesThemAll) {
    gm->showgameplayobjects();  // the court of a match: the aim line rides with the player
    pressKey(DeveloperOverlay::kSwitchKey);
    EXPECT_TRUE(overlay().shown);
    EXPECT_EQ(progress::read(gm->prefs(), progress::developerOverlay), 1);
    for (const char* piece : kPieces) EXPECT_TRUE(showing(piece)) << piece;
    auto* look = gm->promoCamera->getComponent<MoveCamera>();
    ASSERT_NE(look, nullptr);
    // The camera's look is a component switched by its enabled flag, not an object in kPieces, so
    // it is checked apart, here and again after hiding.
    EXPECT_TRUE(look->enabled());

    // The frame rate twice a second, the aim line every physics step.
    frames(70);
    // The 70 frames are about 1.17 seconds, enough for two half-second readings.
    GameObject& shower = *engine.scene().find("fpshower");
    const int rate = shower.getComponent<FPSCounter>()->currentFps;
    // One frame more or less in a half-second period moves the rate by 2, so 58 or 62 still
    // passes.
    EXPECT_NEAR(rate, 60, 4);  // period ends fall between frames
    EXPECT_EQ(shower.getComponent<engine::Text>()->text, std::to_string(rate) + " FPS");
    const auto* line = engine.scene().find("sightLine")->getComponent<engine::LineRenderer>();
    EXPECT_EQ(line->positionCount(), 20);
    // "b" fires a test shuttle from the launcher.
    const int before = copies("cannonball");
    pressKey("b");
    EXPECT_EQ(copies("cannonball"), before + 1);

    pressKey(DeveloperOverlay::kSwitchKey);
    EXPECT_FALSE(overlay().shown);
    EXPECT_EQ(progress::read(gm->prefs(), progress::developerOverlay), 0);
    for (const char* piece : kPieces) EXPECT_FALSE(showing(piece)) << piece;
    EXPECT_FALSE(look->enabled());
    // Hidden pieces do not run: the line stays as it was, "b" fires nothing.
    auto* path =
        engine.scene().find("trajectorySimulationScript")->getComponent<TrajectorySimulation>();
    const std::size_t made = path->path().size();
    line = engine.scene().find("sightLine")->getComponent<engine::LineRenderer>();
    // A copy, not a reference: compared with itself the line could never differ.
    const auto kept = line->positions;
    // Moving playerFire gives a line that still ran new points to draw; left in place, it could
    // redraw the same ones and pass unnoticed.
    engine.scene().find("playerFire")->transform().setPosition({0.0f, 40.0f, 0.0f});
    frames(10);
    EXPECT_EQ(line->positions, kept);
    EXPECT_EQ(path->path().size(), made);
    pressKey("b");
    // Still counted from the first baseline, so the one shuttle fired while the overlay was shown
    // is the only one added.
    EXPECT_EQ(copies("cannonball"), before + 1);
    // Shown again, the same pieces come back (nothing is made twice).
    pressKey(DeveloperOverlay::kSwitchKey);
    EXPECT_EQ(copies("fpshower"), 1);
    EXPECT_TRUE(showing("fpshower"));
}

TEST_F(DeveloperOverlayTest, TheSettingsToggleSwitchesItAndSaysSo) {
    GameObject* toggle = engine.scene().find("overlaySwitch");
    ASSERT_NE(toggle, nullptr);
    const auto* caption = engine.scene().find("overlaySwitchText")->getComponent<engine::Text>();
    EXPECT_EQ(caption->text, "DEVELOPER TOOLS: OFF");
    // The click is invoked directly, so the settings screen need not be open. No frame runs before
    // the checks: overlay and caption must change within the call.
    toggle->getComponent<engine::Button>()->onClick.invoke();
    EXPECT_TRUE(overlay().shown);
    EXPECT_EQ(caption->text, "DEVELOPER TOOLS: ON");
    toggle->getComponent<engine::Button>()->onClick.invoke();
    EXPECT_FALSE(overlay().shown);
    EXPECT_EQ(caption->text, "DEVELOPER TOOLS: OFF");
}

TEST_F(DeveloperOverlayTest, TheChoiceIsKeptForTheNextStart) {
    pressKey(DeveloperOverlay::kSwitchKey);
    // The preference outlives the scene, and the new overlay has to read it. From here the test
    // uses only the lookups by name, not gm, which was found in the earlier scene.
    engine.loadScene("ZadUdevev");
    frames(2);
    EXPECT_TRUE(overlay().shown);
    // One piece that is made only when the overlay is shown, and one that exists even while it is
    // off.
    EXPECT_TRUE(showing("fpshower"));
    EXPECT_TRUE(showing("infoText"));
}

TEST_F(DeveloperOverlayTest, AnItemHandedOverFollowsTheOverlay) {
    GameObject& readout = engine.scene().createObject("angleReadout");
    overlay().add(readout);
    // Adding to a hidden overlay hides the item at once, with no frame in between; toggle() and
    // setShown() then carry it along just as directly.
    EXPECT_FALSE(readout.activeSelf());
    overlay().toggle();
    EXPECT_TRUE(readout.activeSelf());
    overlay().setShown(false);
    EXPECT_FALSE(readout.activeSelf());
}

}  // namespace
}  // namespace velmora
