// The touch-gesture layer of the draggable shot control: direction sectors and the swipe
// threshold, the control following the finger, time held on real time, and the named
// operations called at press, swipe, long press and release, in that order.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/ui/GestureControl.h"
#include "platform/ui/UiTestSupport.h"

namespace velmora::engine {
namespace {

using testing_support::Recorder;
using testing_support::UiWorld;

// Checks swipe handling at two levels: classification alone, with vectors built here from an angle
// and a length, and the whole control, driven by simulated fingers in a UiWorld. For the second,
// ShotControl wires a Recorder to the control's events before any input, so the recorded names
// show which operations ran and in what order. Tests read the control's centre before pressing,
// because the control moves with the finger afterwards. Y grows upwards, so positive angles point
// up.
Vec2 atAngle(double degrees, double length = 100.0) {
    const double r = degrees * 3.14159265358979323846 / 180.0;
    return {static_cast<float>(std::cos(r) * length), static_cast<float>(std::sin(r) * length)};
}

// Sector edges lie at 22.5 degrees plus multiples of 45, and each is sampled 0.1 degree to either
// side. The vectors are 100 long against a threshold of 50, so length never decides the result.
// Both 180 and -180 are listed because Left spans the point where the angle changes sign.
TEST(GestureDirection, EightSectorsCentredOnTheAxes) {
    const struct {
        double degrees;
        const char* name;
    } cases[] = {
        {0, "Right"},       {22.4, "Right"},      {22.6, "UpRight"},  {45, "UpRight"},
        {67.4, "UpRight"},  {67.6, "Up"},         {90, "Up"},         {112.4, "Up"},
        {112.6, "UpLeft"},  {135, "UpLeft"},      {157.4, "UpLeft"},  {157.6, "Left"},
        {180, "Left"},      {-180, "Left"},       {-157.6, "Left"},   {-157.4, "DownLeft"},
        {-135, "DownLeft"}, {-112.6, "DownLeft"}, {-112.4, "Down"},   {-90, "Down"},
        {-67.6, "Down"},    {-67.4, "DownRight"}, {-45, "DownRight"}, {-22.6, "DownRight"},
        {-22.4, "Right"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(swipeDirectionName(classifySwipe(atAngle(c.degrees), 50.0f)), c.name)
            << c.degrees << " degrees";
}

// The threshold is exclusive and applies to the vector's length, not to one axis: {30, 40}
// measures sqrt(900 + 1600) = 50 and is still None. A NaN component must give Other, neither None
// nor a direction.
TEST(GestureDirection, NoneUpToTheThresholdOtherForBrokenInput) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        Vec2 v;
        const char* name;
    } cases[] = {
        {{0, 0}, "None"},      {{49.9f, 0}, "None"},  {{50, 0}, "None"},
        {{0, -50}, "None"},    {{30, 40}, "None"},  // length exactly 50
        {{50.1f, 0}, "Right"}, {{0, -50.1f}, "Down"}, {{nan, 10}, "Other"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(swipeDirectionName(classifySwipe(c.v, GestureControl::kSwipeThresholdPixels)),
                  c.name)
            << c.v.x << ", " << c.v.y;
}

// The shot control: 200x200 at the bottom right of the canvas (anchored there), with a
// recorder of its operations on the same object, like the shot control's behaviour.
struct ShotControl {
    explicit ShotControl(UiWorld& w) {
        GameObject& canvas = w.canvas();
        GameObject& o = w.element(canvas, "shootBtn", {1, 0}, {-150, 150}, {200, 200});
        o.addComponent<Image>();
        rect = o.getComponent<RectTransform>();
        control = &o.addComponent<GestureControl>();
        recorder = &o.addComponent<Recorder>();
        // Names listed here become operations the Recorder accepts in addition to its own, such as
        // TakeString. An event that names an unknown operation only logs it, so a name left out
        // here would be missing from calls.
        recorder->extraNames = {"ChangeColor", "TimePressed", "resetPosition", "LongPress"};
        // DisplaySwipeAngle reads the gesture from the control, as a named operation must.
        Recorder* r = recorder;
        // The listener below captures these local pointers and not this, so it depends on the
        // components alone and not on the address of the ShotControl.
        GestureControl* g = control;
        control->onPress.addPersistent(recorder, "ChangeColor");
        control->onPress.addPersistent(recorder, "TimePressed");
        control->onSwipe.addPersistent(recorder, "TakeString", std::string("swipe"));
        control->onLongPress.addPersistent(recorder, "LongPress");
        control->onRelease.addPersistent(recorder, "resetPosition");
        // Each swipe adds a pair, the gesture passed in and the one stored in the control. Equal
        // halves, as in "UpLeft/UpLeft", show that the control stores the new gesture before it
        // notifies.
        control->addGestureListener(GestureControl::Moment::Swipe, [r, g](const Gesture& gesture) {
            r->calls.push_back(std::string(gesture.directionName()) + "/" +
                               std::string(g->currentGesture().directionName()));
        });
    }
    // Plain pointers into objects of the UiWorld, which must therefore outlive this struct.
    RectTransform* rect = nullptr;
    GestureControl* control = nullptr;
    Recorder* recorder = nullptr;
};

TEST(GestureControl, OperationsComeInOrderPressSwipesRelease) {
    UiWorld w;
    ShotControl s(w);
    const Vec2 start = s.rect->screenRect().center();  // (1130, 150)
    w.down(start);
    w.move(start + Vec2{20, 10});   // under the threshold: no swipe yet
    w.move(start + Vec2{-40, 60});  // 72 px up and to the left
    w.move(start + Vec2{-80, 20});  // now mostly left
    w.up(start + Vec2{-90, 20});    // the lifting frame moved too
    // Vectors run from the press point, not from the previous position: {-40, 60} is at about 124
    // degrees (UpLeft) and {-80, 20} at about 166 (Left). Measured from the previous move, the
    // second would be {-40, -40}, DownLeft. The lift reports its own swipe before the release.
    EXPECT_EQ(s.recorder->calls, (std::vector<std::string>{
                                     "ChangeColor",
                                     "TimePressed",
                                     "text:swipe",
                                     "UpLeft/UpLeft",
                                     "text:swipe",
                                     "Left/Left",
                                     "text:swipe",
                                     "Left/Left",
                                     "resetPosition",
                                 }));
    // The last gesture stays readable after the finger lifts; only held is cleared.
    const Gesture& g = s.control->currentGesture();
    EXPECT_FALSE(g.held);
    EXPECT_TRUE(g.isSwipe);
    EXPECT_EQ(g.swipeVector, (Vec2{-90, 20}));
    EXPECT_EQ(g.directionName(), "Left");
    EXPECT_NEAR(g.angleDegrees(), std::atan2(20.0f, -90.0f) * kRad2Deg, 1e-4f);
}

TEST(GestureControl, ShortDragIsNoSwipe) {
    UiWorld w;
    ShotControl s(w);
    const Vec2 start = s.rect->screenRect().center();
    w.down(start);
    w.move(start + Vec2{30, -30});  // 42 px
    w.up(start + Vec2{30, -40});    // exactly 50 px: still not more than the threshold
    // Press and release operations run even without a swipe, so resetPosition also follows a small
    // drag.
    EXPECT_EQ(s.recorder->calls,
              (std::vector<std::string>{"ChangeColor", "TimePressed", "resetPosition"}));
    EXPECT_EQ(s.control->currentGesture().direction, SwipeDirection::None);
    EXPECT_FALSE(s.control->currentGesture().isSwipe);
}

TEST(GestureControl, ControlFollowsTheFingerInCanvasUnits) {
    UiWorld w(1920, 1080);  // 1.5 pixels per canvas unit
    ShotControl s(w);
    const Vec2 home = s.rect->anchoredPosition;
    const Vec2 start = s.rect->screenRect().center();
    w.down(start + Vec2{30, 30});  // off-centre grip
    w.move(start + Vec2{30 - 150, 30 + 75});
    // At 1.5 pixels per unit, -150 pixels become -100 units and 75 pixels become 50.
    EXPECT_NEAR(s.rect->anchoredPosition.x, home.x - 100.0f, 1e-3f);
    EXPECT_NEAR(s.rect->anchoredPosition.y, home.y + 50.0f, 1e-3f);
    // The control moves by the finger's travel and keeps the grip offset. Snapping its centre to
    // the finger would give start.x - 120 instead.
    EXPECT_NEAR(s.rect->screenRect().center().x, start.x - 150.0f, 1e-2f);
    w.up(start + Vec2{30 - 150, 30 + 75});
    EXPECT_NEAR(s.rect->anchoredPosition.x, home.x - 100.0f, 1e-3f)
        << "putting it back is the game's release";
}

TEST(GestureControl, TimeHeldRunsOnRealTimeAndLongPressFiresOnce) {
    UiWorld w;
    ShotControl s(w);
    w.engine.time().timeScale = 0.0f;  // a tutorial hint froze the game
    const Vec2 start = s.rect->screenRect().center();
    std::vector<float> held;
    s.control->addGestureListener(GestureControl::Moment::Release,
                                  [&](const Gesture& g) { held.push_back(g.timeHeld); });
    w.down(start);
    w.frame(29);
    // The press frame counts as zero, so 29 more frames give 29/60, about 0.483 s. With 31 further
    // frames and the lifting one, the release sees 61/60.
    EXPECT_NEAR(s.control->currentGesture().timeHeld, 29.0f / 60.0f, 1e-4f);
    EXPECT_EQ(s.recorder->calls.size(), 2u) << "no long press before half a second";
    w.frame(31);
    w.up(start);
    ASSERT_EQ(held.size(), 1u);
    EXPECT_NEAR(held[0], 61.0f / 60.0f, 1e-4f);
    // LongPress appears once although the hold went on for about another half second after it
    // fired.
    EXPECT_EQ(s.recorder->calls, (std::vector<std::string>{"ChangeColor", "TimePressed",
                                                           "LongPress", "resetPosition"}));
}

TEST(GestureControl, PressesThatDoNotStartOnTheControlAreIgnored) {
    UiWorld w;
    ShotControl s(w);
    const Vec2 start = s.rect->screenRect().center();
    // The press lands on empty screen. The later travel crosses the control and ends 100 pixels
    // from its centre, yet neither may start a gesture.
    w.down({100, 100});
    w.move(start);
    w.up(start + Vec2{-100, 0});
    EXPECT_TRUE(s.recorder->calls.empty());
    EXPECT_FALSE(s.control->isHeld());
}

}  // namespace
}  // namespace velmora::engine
