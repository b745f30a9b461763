// A gamepad's focus on a menu: each step goes to the nearest button ahead (a sideways offset
// counting twice), the first step takes the top left button, only buttons a thumb could
// press count (shown, interactable, uncovered), the focused one is tinted and gets its
// colour back when the focus leaves, and a press clicks it through the interface.
#include <gtest/gtest.h>

#include <vector>

#include "frontend/input/MenuFocus.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiTestSupport.h"

namespace {

namespace fe = velmora::frontend;
using velmora::engine::Button;
using velmora::engine::Vec2;
using velmora::engine::testing_support::UiWorld;

TEST(MenuFocus, StepsToTheNearestButtonAhead) {
    // A column of three with a fourth to the right of the middle one (y up).
    const std::vector<Vec2> menu{{600, 500}, {600, 380}, {600, 260}, {900, 380}};
    const struct {
        const char* name;
        int from, dx, dy;
        int to;
    } cases[] = {
        {"first step: the top left", -1, 0, -1, 0},
        {"down the column", 0, 0, -1, 1},
        {"down again", 1, 0, -1, 2},
        {"the bottom stays", 2, 0, -1, 2},
        {"up", 2, 0, 1, 1},
        {"right of the middle", 1, 1, 0, 3},
        {"right of the top: the nearest ahead, sideways counting twice", 0, 1, 0, 3},
        {"left back to the middle", 3, -1, 0, 1},
        {"nothing to the left", 1, -1, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(fe::MenuFocus::step(menu, c.from, c.dx, c.dy), c.to);
    }
    EXPECT_EQ(fe::MenuFocus::step({}, -1, 0, -1), -1);
    EXPECT_EQ(fe::MenuFocus::step(menu, 9, 0, -1), 0) << "a stale index starts again";
}

TEST(MenuFocus, MovesOverPressableButtonsAndPressesThem) {
    UiWorld w;
    auto& canvas = w.canvas();
    Button& play = w.button(canvas, "play", {640, 500}, {300, 80});
    Button& shop = w.button(canvas, "shop", {640, 380}, {300, 80});
    Button& off = w.button(canvas, "disabled", {640, 260}, {300, 80});
    Button& hidden = w.button(canvas, "hidden", {640, 140}, {300, 80});
    off.interactable = false;
    hidden.gameObject().setActive(false);
    int& playClicks = w.countClicks(play);
    int& shopClicks = w.countClicks(shop);
    w.frame();

    fe::MenuFocus focus;
    EXPECT_FALSE(focus.press(w.engine)) << "no focus yet";
    focus.move(0, -1, w.engine);
    ASSERT_EQ(focus.focused(), &play.gameObject());
    EXPECT_EQ(play.normalColor, fe::MenuFocus::kFocusTint);
    EXPECT_FLOAT_EQ(play.transform().localScale().x, fe::MenuFocus::kFocusScale);
    focus.move(0, -1, w.engine);
    ASSERT_EQ(focus.focused(), &shop.gameObject());
    EXPECT_EQ(play.normalColor, velmora::engine::Color::white()) << "its colour back";
    EXPECT_EQ(play.transform().localScale(), velmora::engine::Vec3::one()) << "its size back";
    focus.move(0, -1, w.engine);
    EXPECT_EQ(focus.focused(), &shop.gameObject()) << "the disabled and hidden ones are skipped";

    EXPECT_TRUE(focus.press(w.engine));
    w.frame(2);
    EXPECT_EQ(shopClicks, 1);
    EXPECT_EQ(playClicks, 0);

    // A dialog over the menu: the buttons under it no longer count.
    auto& dialog = w.element(canvas, "dialog", {0.5f, 0.5f}, {0, 0}, {1280, 720});
    dialog.addComponent<velmora::engine::Image>();
    w.frame();
    focus.refresh(w.engine);
    EXPECT_FALSE(focus.held());
    EXPECT_EQ(shop.normalColor, velmora::engine::Color::white());
    EXPECT_EQ(shop.transform().localScale(), velmora::engine::Vec3::one());
    focus.move(0, -1, w.engine);
    EXPECT_FALSE(focus.held());
}

}  // namespace
