// The match screen's controls through the real touch path: the draggable shot control
// (readout, angle bands on release, a gesture never recognised as a swipe, the rally
// gate, the press reactions) and the three shot buttons; and the swipe indicator.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "match/MatchCourtFixture.h"
#include "match/ShotTimeActivator.h"
#include "match/SimpleActionExample.h"
#include "match/mySwipeTest.h"
#include "platform/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GestureControl.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "scenes/MatchControls.h"

namespace velmora::test {
namespace {

// Two fixtures feed queued touches and mouse presses through whole engine frames and then check
// what the match state, the labels and the indicator became. The first builds the shot controls
// around the court fixture's player, and its helpers turn an angle and a length into a drag, so a
// case is a row of numbers plus the expected targets. A shot hands the turn over, so cases that
// share a test reopen the rally first. The second fixture needs no court: it times single flicks
// and reads the yaw of one object.
engine::Vec2 along(double degrees, double length) {
    const double r = degrees * 3.14159265358979323846 / 180.0;
    return {static_cast<float>(std::cos(r) * length), static_cast<float>(std::sin(r) * length)};
}

class SwipeTest : public MatchCourtFixture {
protected:
    // The order matters: the controls are built and the readout is attached under the shot control
    // while the panel is off, and only then is the panel switched on and a frame run. The resting
    // position and the label are read last, once that frame has laid the panel out.
    void SetUp() override {
        MatchCourtFixture::SetUp();
        ui = &engine.addModule<engine::UiSystem>();
        auto& scene = engine.scene();
        engine::GameObject& canvas = scene.createObject("MatchCanvas");
        canvas.addComponent<engine::RectTransform>();
        canvas.addComponent<engine::Canvas>();
        // Built hidden, as a scene is built before it goes live, so awake sees the fields.
        engine::GameObject& panel = scene.createObject("controls", &canvas);
        panel.addComponent<engine::RectTransform>().stretch();
        panel.setActive(false);
        controls = buildMatchControls(scene, panel, player->gameObject());
        engine::GameObject& readout3d = scene.createObject("readout3d", controls.shootBtn);
        textMesh = &readout3d.addComponent<engine::TextMesh>();
        panel.setActive(true);
        step();

        gm->restart_button();  // gate and window open, the player's turn at once
        // The swipe cases expect the ball to have gravity on during a drag, so it is handed back
        // to the physics here.
        ballBody->setKinematic(false);
        rect = controls.shootBtn->getComponent<engine::RectTransform>();
        home = rect->anchoredPosition;
        label = engine.scene().find("text")->getComponent<engine::Text>();
    }

    // Puts back what a shot uses up. After a release the turn belongs to the opponent, so without
    // this the second case of a loop would start with the player out of turn and could not shoot.
    void open() {
        ShotTimeActivator::readyToShot = true;
        gm->isPaused = false;
        player->myTurn = true;
        opponent->myTurn = false;
    }

    // The result is dereferenced unchecked, so the object must have a place on the screen; ask for
    // the centre after the first frame has run.
    engine::Vec2 centre(const engine::GameObject& o) const { return *ui->screenCenter(o); }

    // A finger from the control's centre: down, `moves` frames along the way, then up where
    // it stopped. `beforeLift` runs while the finger is still down.
    template <class F>
    void swipe(double degrees, double length, int moves, F beforeLift) {
        // Taken once, before the touch: the control follows the finger, so asking for its centre
        // again during the drag would add the movement twice.
        const engine::Vec2 from = centre(*controls.shootBtn);
        engine.input().queueTouch(0, engine::TouchPhase::Began, from);
        // One frame per queued phase, so that the press, the moves and the lift are handled in
        // separate frames.
        step();
        engine::Vec2 at = from;
        for (int i = 1; i <= moves; ++i) {
            // Measured from the start and not from the last point, so rounding does not add up. A
            // length of 150 in 6 moves gives 25, 50, 75 and so on up to exactly 150.
            at = from + along(degrees, length * i / moves);
            engine.input().queueTouch(0, engine::TouchPhase::Moved, at);
            step();
        }
        // Readouts and drag flags are reset by the lift, so what holds during the drag has to be
        // checked here.
        beforeLift();
        engine.input().queueTouch(0, engine::TouchPhase::Ended, at);
        step();
    }
    void swipe(double degrees, double length, int moves = 6) {
        swipe(degrees, length, moves, [] {});
    }

    // Press and release fall in two frames at the same point, which makes a full click. The
    // pointer position is queued first so the press lands on the object.
    void pressWithMouse(const engine::GameObject& o) {
        engine.input().queueMousePosition(centre(o));
        engine.input().queueMouseButton(0, true);
        step();
        engine.input().queueMouseButton(0, false);
        step();
    }

    engine::UiSystem* ui = nullptr;
    MatchControls controls{};
    engine::TextMesh* textMesh = nullptr;
    engine::RectTransform* rect = nullptr;
    engine::Vec2 home{};
    engine::Text* label = nullptr;
};

struct SwipeCase {
    double angle;
    const char* readout;    // while the finger is down
    // A set, because the target is drawn at random within the band; a case passes on any member.
    std::set<int> targets;  // at power 50; empty: the last target is kept
};

TEST_F(SwipeTest, TheReleaseOfASwipeShootsIntoTheAngleBand) {
    const SwipeCase cases[] = {
        {30.0, "30.00 / UpRight", {10, 11, 13, 14}},
        {90.0, "90.00 / Up", {7, 8}},
        {135.0, "135.00 / UpLeft", {1, 2, 4, 5}},
        {-60.0, "-60.00 / DownRight", {}},
    };
    for (const SwipeCase& c : cases) {
        SCOPED_TRACE(c.angle);
        open();
        // Switched off so that finding it on during the drag proves the drag did it, in later
        // rounds too.
        ballBody->setUseGravity(false);
        // 3 is in none of the target sets, so a shot that picks no target cannot pass for one that
        // did, and the downward case can show that the old value survives.
        player->randomIndex = 3;
        const int hits = Player::hit_value;

        // The length of 150 is well past the 50 pixel threshold, so the direction has a name by
        // the last move.
        swipe(c.angle, 150.0, 6, [&] {
            EXPECT_EQ(label->text, c.readout);
            EXPECT_EQ(textMesh->text, c.readout);
            EXPECT_NEAR(SimpleActionExample::DragAngle, c.angle, 0.01);
            EXPECT_TRUE(controls.shotControl->isADrag);
            EXPECT_TRUE(ballBody->useGravity());
            EXPECT_NE(rect->anchoredPosition, home);  // the control follows the finger
        });

        // The turn passes in the downward case as well, although no new target is chosen there.
        EXPECT_FALSE(player->myTurn);
        EXPECT_TRUE(opponent->myTurn);
        if (c.targets.empty()) {
            EXPECT_EQ(player->randomIndex, 3);
        } else {
            EXPECT_TRUE(c.targets.count(player->randomIndex)) << player->randomIndex;
        }
        // A swipe leaves the hit count alone, while a shot button raises it by one.
        EXPECT_EQ(Player::hit_value, hits);
        EXPECT_EQ(SimpleActionExample::DragAngle, 0.0f);
        EXPECT_FALSE(controls.shotControl->isADrag);
        EXPECT_EQ(rect->anchoredPosition, home);
    }
}

TEST_F(SwipeTest, AGestureNeverRecognisedAsASwipeDoesNotShoot) {
    player->randomIndex = 3;
    swipe(90.0, 40.0);  // within the 50 pixel threshold: direction "None" throughout

    EXPECT_TRUE(player->myTurn);
    EXPECT_EQ(player->randomIndex, 3);
    EXPECT_EQ(label->text, "");
    EXPECT_EQ(rect->anchoredPosition, home);
}

TEST_F(SwipeTest, ASwipeWhileTheRallyIsSettlingDoesNotShoot) {
    // Only the shot is held back: the lift must still clear the drag angle and flag and send the
    // control home.
    gm->isPaused = true;
    player->randomIndex = 3;
    swipe(90.0, 150.0);

    EXPECT_TRUE(player->myTurn);
    EXPECT_EQ(player->randomIndex, 3);
    EXPECT_EQ(SimpleActionExample::DragAngle, 0.0f);
    EXPECT_FALSE(controls.shotControl->isADrag);
    EXPECT_EQ(rect->anchoredPosition, home);
}

TEST_F(SwipeTest, ThePressRecolorsTheControlAndShowsTheTimeHeld) {
    auto* image = controls.shootBtn->getComponent<engine::Image>();
    const engine::Color before = image->color;
    engine.input().queueTouch(0, engine::TouchPhase::Began, centre(*controls.shootBtn));
    step();

    EXPECT_NE(image->color, before);
    EXPECT_EQ(image->color.a, 1.0f);
    for (const float channel : {image->color.r, image->color.g, image->color.b}) {
        EXPECT_GE(channel, 0.0f);
        EXPECT_LE(channel, 1.0f);
    }
    // Read in the frame of the press itself, so no time has been held yet.
    EXPECT_EQ(textMesh->text, "Down since :0.00");

    // The two outputs differ: the 3D text is replaced by each call, while the label gathers them,
    // giving "?" and "!?".
    controls.shotControl->ChangeText("!");
    controls.shotControl->ChangeText("?");
    EXPECT_EQ(textMesh->text, "?");
    EXPECT_EQ(label->text, "!?");
    controls.shootBtn->transform().setLocalScale({2.0f, 2.0f, 2.0f});
    controls.shotControl->ResetScale();
    EXPECT_EQ(controls.shootBtn->transform().localScale(), engine::Vec3::one());
}

struct ButtonCase {
    const char* button;
    std::set<int> targets;  // at power 50
};

TEST_F(SwipeTest, TheShotButtonsCallTheButtonShot) {
    const ButtonCase cases[] = {
        {"shootLeft", {10, 11, 13, 14}},
        {"shootStraight", {7, 8}},
        {"shootRight", {1, 2, 4, 5}},
    };
    for (const ButtonCase& c : cases) {
        SCOPED_TRACE(c.button);
        open();
        const int hits = Player::hit_value;
        // Each round is a fresh click after open(), since the previous button gave the turn away.
        pressWithMouse(*engine.scene().find(c.button));
        EXPECT_FALSE(player->myTurn);
        EXPECT_TRUE(c.targets.count(player->randomIndex)) << player->randomIndex;
        EXPECT_EQ(Player::hit_value, hits + 1);
    }
}

// ---- The swipe indicator ----------------------------------------------------------------

class SwipeIndicatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::GameObject& cam = engine.scene().createObject("cameraMain");
        cam.transform().setEulerAngles({20.0f, 30.0f, 0.0f});
        cam.addComponent<engine::Camera>().isMain = true;
        indicator = &engine.scene().createObject("directrionIndication");
        engine::GameObject& o = engine.scene().createObject("mySwipeTest");
        // Off while the component is added, so its indicator is assigned before it first runs.
        o.setActive(false);
        swipeTest = &o.addComponent<mySwipeTest>();
        swipeTest->directrionIndication = indicator;
        o.setActive(true);
        engine.advance(kFrame);
    }

    // A touch from (400, 300) by `travel`, lasting `frames` frames after the one it began in.
    void flick(engine::Vec2 travel, int frames,
               engine::TouchPhase last = engine::TouchPhase::Ended) {
        // With 10 frames the touch begins, moves 9 times by a tenth of the travel, and ends on the
        // tenth frame after the first. One frame gives no moves at all.
        const engine::Vec2 from{400.0f, 300.0f};
        engine.input().queueTouch(0, engine::TouchPhase::Began, from);
        engine.advance(kFrame);
        for (int i = 1; i < frames; ++i) {
            engine.input().queueTouch(0, engine::TouchPhase::Moved,
                                      from + travel * (static_cast<float>(i) / frames));
            engine.advance(kFrame);
        }
        engine.input().queueTouch(0, last, from + travel);
        engine.advance(kFrame);
    }

    // Compared in the 0 to 360 range, so a turn of -60 degrees is written as 300 in the table.
    float indicatorYaw() const { return indicator->transform().eulerAngles().y; }

    engine::Engine engine;
    engine::GameObject* indicator = nullptr;
    mySwipeTest* swipeTest = nullptr;
};

struct FlickCase {
    const char* why;
    engine::Vec2 travel;
    int frames;  // 1/60 s each
    float yaw;   // -1: the indicator is not turned
};

TEST_F(SwipeIndicatorTest, OnlyQuickLongFlicksTurnTheIndicatorAlongTheSwipe) {
    // Yaw = camera yaw 30 + 90 + atan2(-y, x): right gives 120, up 30, left 300.
    const FlickCase cases[] = {
        {"right, quick and long", {120.0f, 0.0f}, 10, 120.0f},
        {"up", {0.0f, 51.0f}, 10, 30.0f},
        {"left", {-200.0f, 0.0f}, 29, 300.0f},
        {"exactly 50 pixels", {30.0f, 40.0f}, 10, -1.0f},
        {"too short", {20.0f, 0.0f}, 10, -1.0f},
        {"just over half a second", {200.0f, 0.0f}, 31, -1.0f},
        {"too slow", {200.0f, 0.0f}, 45, -1.0f},
    };
    // Both limits are tested from two sides. Lengths must exceed 50: (0, 51) turns the indicator,
    // (30, 40) is exactly 50 and does not. For time, 29 frames are about 0.483 s and count, 31 are
    // about 0.517 s and do not. For the left flick atan2 gives 180 or -180, and 120 plus either is
    // 300.
    for (const FlickCase& c : cases) {
        SCOPED_TRACE(c.why);
        // 7 degrees is the yaw of no accepted case, so it marks an indicator left alone.
        indicator->transform().setEulerAngles({0.0f, 7.0f, 0.0f});
        flick(c.travel, c.frames);
        EXPECT_NEAR(indicatorYaw(), c.yaw < 0.0f ? 7.0f : c.yaw, 0.01f);
        // The travel is recorded for rejected flicks too; only the turning depends on length and
        // time.
        EXPECT_EQ(swipeTest->swipeVector, c.travel);
    }
}

TEST_F(SwipeIndicatorTest, ACancelledTouchIsNoSwipeAndTheLabelShowsTheLastTravel) {
    engine.input().queueTouch(0, engine::TouchPhase::Began, {400.0f, 300.0f});
    engine.advance(kFrame);
    EXPECT_TRUE(swipeTest->isSwipe);
    // The travel of 100 pixels would be long enough for a swipe, so the empty vector comes from
    // the cancel and not from the distance.
    engine.input().queueTouch(0, engine::TouchPhase::Canceled, {500.0f, 300.0f});
    engine.advance(kFrame);
    EXPECT_FALSE(swipeTest->isSwipe);
    EXPECT_EQ(swipeTest->swipeVector, engine::Vec2{});

    flick({80.0f, -12.5f}, 10);
    const auto& labels = engine.debugGui().labels();
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0].text, "(80.0, -12.5)");
    EXPECT_EQ(labels[0].rect.x, 640.0f);
    EXPECT_EQ(labels[0].rect.y, 360.0f);
    EXPECT_EQ(labels[0].rect.width, 100.0f);
    EXPECT_EQ(labels[0].rect.height, 20.0f);
}

}  // namespace
}  // namespace velmora::test
