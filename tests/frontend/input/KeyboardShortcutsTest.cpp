// Keyboard shortcuts tap on-screen buttons through the interface's own hit testing: the
// shot keys click the shot buttons, a hidden or covered button is not pressed, a disabled
// one does nothing, and nothing is tapped while a text field is being edited.
#include <gtest/gtest.h>

#include <vector>

#include "frontend/input/KeyboardShortcuts.h"
#include "platform/ui/GestureControl.h"
#include "platform/ui/InputField.h"
#include "platform/ui/UiTestSupport.h"

namespace {

namespace fe = velmora::frontend;
using velmora::engine::Button;
using velmora::engine::testing_support::UiWorld;

struct ShotButtons {
    explicit ShotButtons(UiWorld& w) : canvas(w.canvas()) {
        left = &w.button(canvas, "shootLeft", {430, 80}, {180, 110});
        straight = &w.button(canvas, "shootStraight", {640, 80}, {180, 110});
        right = &w.button(canvas, "shootRight", {850, 80}, {180, 110});
        clicks[0] = &w.countClicks(*left);
        clicks[1] = &w.countClicks(*straight);
        clicks[2] = &w.countClicks(*right);
    }
    velmora::engine::GameObject& canvas;
    Button* left = nullptr;
    Button* straight = nullptr;
    Button* right = nullptr;
    int* clicks[3] = {nullptr, nullptr, nullptr};
};

TEST(KeyboardShortcuts, ShotKeysClickTheirButtons) {
    const struct {
        const char* key;
        int button;  // 0 left, 1 straight, 2 right, -1 none
    } cases[] = {{"a", 0}, {"left", 0},  {"1", 0}, {"s", 1},  {"up", 1}, {"2", 1},
                 {"d", 2}, {"right", 2}, {"3", 2}, {"b", -1}, {"q", -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        UiWorld w;
        ShotButtons shots(w);
        fe::KeyboardShortcuts keys;
        EXPECT_EQ(keys.keyDown(c.key, w.engine), c.button >= 0);
        w.frame(2);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(*shots.clicks[i], i == c.button ? 1 : 0);
    }
}

TEST(KeyboardShortcuts, OnlyAShownUncoveredButtonIsPressed) {
    {
        UiWorld w;
        ShotButtons shots(w);
        shots.left->gameObject().setActive(false);
        fe::KeyboardShortcuts keys;
        EXPECT_FALSE(keys.keyDown("a", w.engine));
        w.frame(2);
        EXPECT_EQ(*shots.clicks[0], 0);
    }
    {
        // A panel over the button takes the tap, as it would take a thumb's.
        UiWorld w;
        ShotButtons shots(w);
        auto& panel = w.element(shots.canvas, "panel", {0.5f, 0.5f}, {0, 0}, {1280, 720});
        panel.addComponent<velmora::engine::Image>();
        fe::KeyboardShortcuts keys;
        EXPECT_TRUE(keys.keyDown("s", w.engine));
        w.frame(2);
        EXPECT_EQ(*shots.clicks[1], 0);
    }
    {
        UiWorld w;
        ShotButtons shots(w);
        shots.right->interactable = false;
        fe::KeyboardShortcuts keys;
        keys.keyDown("d", w.engine);
        w.frame(2);
        EXPECT_EQ(*shots.clicks[2], 0);
    }
}

TEST(KeyboardShortcuts, RestWhileATextFieldIsEdited) {
    UiWorld w;
    ShotButtons shots(w);
    auto& field = w.element(shots.canvas, "nameField", {0.5f, 0.5f}, {0, 200}, {300, 50});
    field.addComponent<velmora::engine::Image>();
    auto& input = field.addComponent<velmora::engine::InputField>();
    w.frame();
    input.activate();
    ASSERT_TRUE(input.isFocused());
    fe::KeyboardShortcuts keys;
    EXPECT_FALSE(keys.keyDown("a", w.engine));
    w.frame(2);
    EXPECT_EQ(*shots.clicks[0], 0);
}

}  // namespace

namespace {

// With the shot buttons hidden (the swipe control is the shot control), a shot key swipes
// the control in the direction of the same shot; with neither showing it does nothing.
TEST(KeyboardShortcuts, ShotKeysSwipeTheControlWhenTheButtonsAreHidden) {
    const struct {
        const char* key;
        float lowDeg, highDeg;  // the swipe's angle, counter-clockwise, y up
    } cases[] = {{"a", 0.0f, 80.0f}, {"s", 80.0f, 100.0f}, {"d", 100.0f, 180.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        UiWorld w;
        ShotButtons shots(w);
        for (Button* b : {shots.left, shots.straight, shots.right})
            b->gameObject().setActive(false);
        auto& control = w.button(shots.canvas, "shootBtn", {1100, 160}, {160, 160});
        auto& gesture = control.gameObject().addComponent<velmora::engine::GestureControl>();
        std::vector<float> released;
        gesture.addGestureListener(velmora::engine::GestureControl::Moment::Release,
                                   [&](const velmora::engine::Gesture& g) {
                                       if (g.isSwipe) released.push_back(g.angleDegrees());
                                   });
        fe::KeyboardShortcuts keys;
        EXPECT_TRUE(keys.keyDown(c.key, w.engine));
        w.frame(4);  // down, move and up, a frame each
        ASSERT_EQ(released.size(), 1u);
        EXPECT_GT(released[0], c.lowDeg);
        EXPECT_LT(released[0], c.highDeg);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(*shots.clicks[i], 0);

        control.gameObject().setActive(false);
        EXPECT_FALSE(keys.keyDown(c.key, w.engine));
    }
}

}  // namespace
