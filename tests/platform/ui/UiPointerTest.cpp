// Pointer events on the interface: which element gets a press, when a button clicks,
// mouse and touches, and the pointer-driven elements (slider, drop-down, text field,
// scroll view, event trigger).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Dropdown.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiAnimation.h"
#include "platform/ui/UiTestSupport.h"

namespace velmora::engine {
namespace {

using testing_support::Recorder;
using testing_support::UiWorld;

// Two overlapping buttons: A at x 100..300 and B, created later, at x 250..450.
struct Overlap {
    // Both buttons are 200x100 centred at y 300, so they cover y 250..350 and share x 250..300. B
    // is created second and therefore lies on top there. The counters start at zero and are
    // attached before any tap.
    explicit Overlap(UiWorld& w) : canvas(w.canvas()) {
        a = &w.button(canvas, "A", {200, 300}, {200, 100});
        b = &w.button(canvas, "B", {350, 300}, {200, 100});
        clicksA = &w.countClicks(*a);
        clicksB = &w.countClicks(*b);
    }
    // The canvas, the buttons and the counters all come from the UiWorld passed in, which has to
    // outlive this struct.
    GameObject& canvas;
    Button* a = nullptr;
    Button* b = nullptr;
    int* clicksA = nullptr;
    int* clicksB = nullptr;
};

// The four taps hit A alone, the shared strip, B alone and empty screen. In the strip only B may
// count, so the press must not pass on to the element beneath.
TEST(UiPointer, OnlyTheTopmostElementGetsThePress) {
    const struct {
        float x;
        int a, b;
    } cases[] = {{150, 1, 0}, {275, 0, 1}, {400, 0, 1}, {500, 0, 0}};
    for (const auto& c : cases) {
        UiWorld w;
        Overlap o(w);
        w.tap({c.x, 300});
        EXPECT_EQ(*o.clicksA, c.a) << "tap at x " << c.x;
        EXPECT_EQ(*o.clicksB, c.b) << "tap at x " << c.x;
    }
}

TEST(UiPointer, ChildOverParentAndHigherCanvasFirst) {
    {
        UiWorld w;
        GameObject& canvas = w.canvas();
        Button& parent = w.button(canvas, "Parent", {300, 300}, {300, 300});
        // Positioned from the parent's bottom left corner, which puts its centre at (300, 300),
        // the same as the parent's. It covers 275..325 there, so the tap at (200, 200) meets the
        // parent only.
        Button& child = w.button(parent.gameObject(), "Child", {150, 150}, {50, 50});
        int& p = w.countClicks(parent);
        int& c = w.countClicks(child);
        w.tap({300, 300});
        EXPECT_EQ(c, 1);
        // A click on the child is not handed up to its parent as well.
        EXPECT_EQ(p, 0);
        w.tap({200, 200});
        EXPECT_EQ(p, 1);
    }
    // Two full-screen buttons on two canvases: higher sort order wins, then the later canvas.
    const struct {
        int first, second;
        bool secondWins;
    } orders[] = {{0, 0, true}, {5, 0, false}, {0, 5, true}, {-1, -2, false}};
    for (const auto& order : orders) {
        UiWorld w;
        // Both buttons fill the screen, so the tap always hits both and only the canvas order can
        // decide. With -1 against -2 the first canvas wins although it was created earlier.
        Button& first = w.button(w.canvas("First", order.first), "First", {640, 360}, {1280, 720});
        Button& second =
            w.button(w.canvas("Second", order.second), "Second", {640, 360}, {1280, 720});
        int& f = w.countClicks(first);
        int& s = w.countClicks(second);
        w.tap({640, 360});
        EXPECT_EQ(s, order.secondWins ? 1 : 0) << order.first << " vs " << order.second;
        EXPECT_EQ(f, order.secondWins ? 0 : 1) << order.first << " vs " << order.second;
    }
}

// What catches a press is a shown Image that is a raycast target; the Button only decides whether
// the catch becomes a click. Removing the image from the search therefore lets A click, while a
// button that is disabled or not interactable still covers A and nobody clicks.
TEST(UiPointer, HiddenElementsLetThePressThroughNonInteractableOnesBlockIt) {
    const struct {
        const char* change;
        int a, b;  // clicks of A (below) and B (on top) for a tap in the overlap
    } cases[] = {
        {"none", 0, 1},
        {"hide B", 1, 0},
        {"hide B's image", 1, 0},
        {"B not a raycast target", 1, 0},
        {"B not interactable", 0, 0},
        {"B's button disabled", 0, 0},  // its image is still a panel over A
        {"hide the canvas", 0, 0},
    };
    for (const auto& c : cases) {
        UiWorld w;
        Overlap o(w);
        // Copied into a string so that the comparisons below look at the text and not at pointers.
        const std::string change = c.change;
        if (change == "hide B") o.b->gameObject().setActive(false);
        if (change == "hide B's image") o.b->gameObject().getComponent<Image>()->setEnabled(false);
        if (change == "B not a raycast target")
            o.b->gameObject().getComponent<Image>()->raycastTarget = false;
        if (change == "B not interactable") o.b->interactable = false;
        if (change == "B's button disabled") o.b->setEnabled(false);
        // Takes both buttons away, which is why neither count moves, unlike the cases that hide B
        // alone.
        if (change == "hide the canvas") o.canvas.setActive(false);
        w.tap({275, 300});
        EXPECT_EQ(*o.clicksA, c.a) << c.change;
        EXPECT_EQ(*o.clicksB, c.b) << c.change;
    }
}

// The interface keeps what it found under the finger between presses; a change made
// between two presses must reach the second one all the same.
TEST(UiPointer, APressSeesWhatChangedSinceThePressBefore) {
    const struct {
        const char* change;
        int a, b;  // clicks of A and B from the second tap in the overlap
    } cases[] = {
        {"nothing", 0, 1},
        {"hide B", 1, 0},
        {"hide B's image", 1, 0},
        {"B not a raycast target", 1, 0},
        {"hide the canvas", 0, 0},
        {"move B under a hidden panel", 1, 0},
        {"a second canvas on top, with C", 0, 0},
        {"show B again", 0, 1},
    };
    for (const auto& c : cases) {
        UiWorld w;
        Overlap o(w);
        // This first tap makes the interface look up what lies under the finger, so a result kept
        // from it would be out of date after the change.
        w.tap({275, 300});
        // Sets the baseline: exactly one click on B, which the final check subtracts.
        ASSERT_EQ(*o.clicksB, 1) << c.change;
        const std::string change = c.change;
        GameObject& b = o.b->gameObject();
        if (change == "hide B") b.setActive(false);
        if (change == "hide B's image") b.getComponent<Image>()->setEnabled(false);
        if (change == "B not a raycast target") b.getComponent<Image>()->raycastTarget = false;
        if (change == "hide the canvas") o.canvas.setActive(false);
        if (change == "move B under a hidden panel") {
            GameObject& panel = w.element(o.canvas, "Panel", {0.0f, 0.0f}, {0, 0}, {1, 1});
            // B's own active flag stays on; only the new parent hides it. A kept result therefore
            // has to react to a change of parent as well as to flags on the element.
            panel.setActive(false);
            b.setParent(&panel, true);
        }
        if (change == "a second canvas on top, with C")
            w.button(w.canvas("Top", 1), "C", {640, 360}, {1280, 720});
        if (change == "show B again") {
            // Hides B, lets a tap through to A and shows B again, so B's return is the latest
            // change before the measured tap.
            b.setActive(false);
            w.tap({275, 300});
            b.setActive(true);
        }
        // Read here and not at the start, because the "show B again" case has already given A a
        // click.
        const int aBefore = *o.clicksA;
        w.tap({275, 300});
        EXPECT_EQ(*o.clicksA - aBefore, c.a) << c.change;
        EXPECT_EQ(*o.clicksB - 1, c.b) << c.change;
    }
}

// A click needs press and release on the same button; where the finger goes in between does not
// matter. "off and back" still clicks, while sliding from A to B clicks neither.
TEST(UiPointer, ButtonClicksOnlyOnReleaseOverIt) {
    const struct {
        const char* name;
        std::vector<Vec2> path;  // down at the first point, moves, up at the last
        int a, b;
    } cases[] = {
        {"tap", {{150, 300}, {150, 300}}, 1, 0},
        {"slide within", {{120, 300}, {180, 320}}, 1, 0},
        {"slide off", {{150, 300}, {150, 500}}, 0, 0},
        {"slide onto another button", {{150, 300}, {400, 300}}, 0, 0},
        {"off and back", {{150, 300}, {150, 500}, {160, 300}}, 1, 0},
        {"down outside, up on it", {{150, 500}, {150, 300}}, 0, 0},
    };
    for (const auto& c : cases) {
        UiWorld w;
        Overlap o(w);
        w.down(c.path.front());
        // Sends only the points between the first and the last. A two-point path has none, so its
        // last point arrives with the release itself.
        for (std::size_t i = 1; i + 1 < c.path.size(); ++i) w.move(c.path[i]);
        EXPECT_EQ(*o.clicksA + *o.clicksB, 0) << c.name << ": no click before the release";
        w.up(c.path.back());
        EXPECT_EQ(*o.clicksA, c.a) << c.name;
        EXPECT_EQ(*o.clicksB, c.b) << c.name;
    }
}

// Being pressed takes both a press that began on the button and a pointer currently over it, so
// the state drops when the finger leaves and returns with it.
TEST(UiPointer, PressedStateFollowsThePointerWhileHeld) {
    UiWorld w;
    Overlap o(w);
    EXPECT_FALSE(o.a->isPressed());
    w.down({150, 300});
    EXPECT_TRUE(o.a->isPressed());
    EXPECT_EQ(o.a->currentTint(), o.a->pressedColor);
    w.move({150, 500});
    EXPECT_FALSE(o.a->isPressed());
    w.move({150, 300});
    EXPECT_TRUE(o.a->isPressed());
    w.up({150, 300});
    EXPECT_FALSE(o.a->isPressed());
    o.a->interactable = false;
    // The tint follows interactable at once, with no frame in between.
    EXPECT_EQ(o.a->currentTint(), o.a->disabledColor);
}

TEST(UiPointer, MouseAndLowestFingerDrive) {
    UiWorld w;
    Overlap o(w);
    w.mouseTap({150, 300});
    EXPECT_EQ(*o.clicksA, 1);

    // Two fingers land in one frame: finger 1 (on B) is the pointer, finger 3 (on A) is not.
    w.engine.input().queueTouch(3, TouchPhase::Began, {150, 300});
    w.engine.input().queueTouch(1, TouchPhase::Began, {400, 300});
    w.frame();
    w.engine.input().queueTouch(3, TouchPhase::Ended, {150, 300});
    w.engine.input().queueTouch(1, TouchPhase::Ended, {400, 300});
    w.frame();
    // Still the one click from the mouse: the second finger's press and lift on A are ignored.
    EXPECT_EQ(*o.clicksA, 1);
    EXPECT_EQ(*o.clicksB, 1);

    // A touch cancelled by the system does not click.
    w.down({400, 300});
    // Cancelled right over the button, where a normal lift would have clicked.
    w.touch(TouchPhase::Canceled, {400, 300});
    EXPECT_EQ(*o.clicksB, 1);
}

TEST(UiPointer, PointerOverUiAndTheRunnersPress) {
    UiWorld w;
    Overlap o(w);
    EXPECT_FALSE(w.ui.isPointerOverUi());
    w.down({150, 300});
    EXPECT_TRUE(w.ui.isPointerOverUi());
    w.up({150, 300});
    EXPECT_TRUE(w.ui.isPointerOverUi()) << "the lifting frame still counts";
    EXPECT_EQ(*o.clicksA, 1);
    // One more frame without a pointer is needed before the answer turns false.
    w.frame();
    EXPECT_FALSE(w.ui.isPointerOverUi());
    w.down({700, 300});
    EXPECT_FALSE(w.ui.isPointerOverUi());
    w.up({700, 300});

    // "press OBJECT": down and up at the element's centre through Input.
    const std::optional<Vec2> centre = w.ui.screenCenter(o.a->gameObject());
    ASSERT_TRUE(centre.has_value());
    EXPECT_NEAR(centre->x, 200.0f, 1e-4f);
    EXPECT_NEAR(centre->y, 300.0f, 1e-4f);
    EXPECT_TRUE(w.ui.isShowing(o.a->gameObject()));
    w.tap(*centre);
    // One click from the earlier press and release, one from this tap.
    EXPECT_EQ(*o.clicksA, 2);
    o.a->gameObject().setActive(false);
    EXPECT_FALSE(w.ui.isShowing(o.a->gameObject()));
    // Turns off only the Canvas component. B and its canvas object stay active, yet nothing under
    // a disabled canvas counts as showing.
    o.canvas.getComponent<Canvas>()->setEnabled(false);
    EXPECT_FALSE(w.ui.isShowing(o.b->gameObject()));
    // An object outside any canvas and without a rect has no centre on screen, so callers get an
    // empty result and not a made-up position.
    GameObject& loose = w.scene().createObject("Loose");
    EXPECT_FALSE(w.ui.screenCenter(loose).has_value());
    EXPECT_FALSE(w.ui.isShowing(loose));
}

TEST(UiSlider, PressAndDragSetTheValue) {
    UiWorld w;
    GameObject& canvas = w.canvas();
    // x 440..840 on screen, 50..100 in whole numbers like the skill sliders.
    GameObject& o = w.element(canvas, "power", {0.5f, 0.5f}, {0, 0}, {400, 40});
    o.addComponent<Image>();
    GameObject& fill = w.element(o, "Fill", {0, 0}, {0, 0}, {0, 0});
    Slider& s = o.addComponent<Slider>();
    s.minValue = 50;
    s.maxValue = 100;
    s.wholeNumbers = true;
    s.fillRect = fill.getComponent<RectTransform>();
    // Sets the start value silently, before the listener is attached, so changes begins empty.
    s.setValueWithoutNotify(50);
    std::vector<float> changes;
    s.onValueChanged.addValueListener(
        [&](const OpArg& v) { changes.push_back(Operations::asFloat(v)); });

    w.down({640, 360});
    // The finger is at (640 - 440) / 400 = 0.5 of the width, which gives 50 + 0.5 * 50 = 75. The
    // press alone sets the value; no drag is needed.
    EXPECT_EQ(s.value(), 75.0f);
    w.move({440 + 0.123f * 400, 370});  // 56.15 rounds to 56
    EXPECT_EQ(s.value(), 56.0f);
    // The fill shows the rounded value, (56 - 50) / 50 = 0.12, and not the finger's exact 0.123.
    EXPECT_NEAR(fill.getComponent<RectTransform>()->anchorMax.x, 6.0f / 50.0f, 1e-5f);
    // Beyond the right end at 840, so the value stops at the maximum while the drag goes on.
    w.move({900, 360});
    EXPECT_EQ(s.value(), 100.0f);
    w.move({901, 360});  // still 100: no change reported
    w.up({901, 360});
    EXPECT_EQ(changes, (std::vector<float>{75, 56, 100}));

    s.interactable = false;
    // The left end would mean 50; a slider that is not interactable ignores it.
    w.tap({440, 360});
    EXPECT_EQ(s.value(), 100.0f);
    // Code may still set the value while the user cannot, and the range applies to it too.
    s.setValue(42);  // out of range: clamped
    EXPECT_EQ(s.value(), 50.0f);
}

TEST(UiDropdown, ClickOpensAndTheNextClickPicks) {
    UiWorld w;
    GameObject& canvas = w.canvas();
    Button& behind = w.button(canvas, "Behind", {640, 100}, {1280, 200});
    int& behindClicks = w.countClicks(behind);
    GameObject& o =
        w.element(canvas, "country_select", {0.5f, 0.5f}, {0, 100}, {300, 50});  // y 435..485
    o.addComponent<Image>();
    GameObject& label = w.element(o, "Label", {0.5f, 0.5f}, {0, 0}, {300, 50});
    Text& caption = label.addComponent<Text>();
    // The label covers the whole drop-down; as a raycast target it would stand between the finger
    // and the control.
    caption.raycastTarget = false;
    Dropdown& d = o.addComponent<Dropdown>();
    d.options = {{"India", "flag_in"}, {"China", "flag_cn"}, {"Japan", "flag_jp"}};
    d.captionText = &caption;
    // Options and caption are plain fields, so the caption has to be refreshed by hand once both
    // are set. The value starts at the first option.
    d.refreshShownValue();
    EXPECT_EQ(caption.text, "India");
    std::vector<int> changes;
    d.onValueChanged.addValueListener(
        [&](const OpArg& v) { changes.push_back(Operations::asInt(v)); });

    w.tap({640, 460});
    ASSERT_TRUE(d.isOpen());
    // Rows hang below it, each as high as the drop-down.
    EXPECT_NEAR(d.optionRect(2).min.y, 435.0f - 150.0f, 1e-3f);
    w.tap(d.optionRect(2).center());
    EXPECT_FALSE(d.isOpen());
    EXPECT_EQ(d.value(), 2);
    EXPECT_EQ(caption.text, "Japan");
    EXPECT_EQ(changes, std::vector<int>{2});

    // While open it holds the pointer even over empty screen, and closes unchanged.
    w.tap({640, 460});
    ASSERT_TRUE(d.isOpen());
    // Press and release are split here so that the pointer can be questioned while the finger is
    // down on empty screen.
    w.down({100, 650});
    EXPECT_TRUE(w.ui.isPointerOverUi());
    w.up({100, 650});
    EXPECT_FALSE(d.isOpen());
    // A tap on the button behind closes it without picking or clicking.
    w.tap({640, 460});
    ASSERT_TRUE(d.isOpen());
    // The open list takes this tap to close itself, so Behind gets a click only from the next one.
    w.tap({640, 100});
    EXPECT_FALSE(d.isOpen());
    EXPECT_EQ(d.value(), 2);
    EXPECT_EQ(behindClicks, 0);
    w.tap({640, 100});
    EXPECT_EQ(behindClicks, 1);
    // Only the pick of Japan was reported; closing without a choice reports nothing.
    EXPECT_EQ(changes.size(), 1u);
}

class UiInputFieldTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject& canvas = w.canvas();
        GameObject& o = w.element(canvas, "input_go", {0.5f, 0.5f}, {0, 0}, {300, 50});
        o.addComponent<Image>();
        GameObject& t = w.element(o, "Text", {0.5f, 0.5f}, {0, 0}, {300, 50});
        shown = &t.addComponent<Text>();
        // Text and placeholder lie over the whole field. With raycasts off, a tap goes to the
        // field's own image and gives it the focus.
        shown->raycastTarget = false;
        GameObject& p = w.element(o, "Placeholder", {0.5f, 0.5f}, {0, 0}, {300, 50});
        placeholder = &p.addComponent<Text>();
        placeholder->raycastTarget = false;
        field = &o.addComponent<InputField>();
        // The field writes what was typed into one Text and switches the other on or off,
        // depending on whether there is any text.
        field->textComponent = shown;
        field->placeholderGraphic = placeholder;
        field->onValueChanged.addValueListener(
            [this](const OpArg& v) { changes.push_back(Operations::asString(v)); });
        field->onEndEdit.addValueListener(
            [this](const OpArg& v) { ended.push_back(Operations::asString(v)); });
    }

    UiWorld w;
    InputField* field = nullptr;
    Text* shown = nullptr;
    Text* placeholder = nullptr;
    // Gets the text after each reported edit, while ended gets it when editing finishes.
    std::vector<std::string> changes;
    std::vector<std::string> ended;
};

TEST_F(UiInputFieldTest, TypingAndBackspaceWorkOnCodePoints) {
    w.type("ignored");  // not focused yet
    EXPECT_EQ(field->text(), "");
    w.tap({640, 360});
    ASSERT_TRUE(field->isFocused());
    // Four bytes but three characters. The backspace below has to remove both bytes of the last
    // one, or a broken sequence would remain.
    w.type("Zo\xC3\xAB");  // "Zoë": ë is two bytes
    EXPECT_EQ(field->text(), "Zo\xC3\xAB");
    EXPECT_EQ(shown->text, "Zo\xC3\xAB");
    EXPECT_FALSE(placeholder->enabled());
    w.key("backspace");
    EXPECT_EQ(field->text(), "Zo");
    w.type("\xE6\x97\xA5\xE6\x9C\xAC\n");  // two three-byte characters; the newline is dropped
    EXPECT_EQ(field->text(), "Zo\xE6\x97\xA5\xE6\x9C\xAC");
    w.key("left");
    w.key("backspace");  // deletes the first of the two, before the caret
    EXPECT_EQ(field->text(), "Zo\xE6\x9C\xAC");
    // Caret and length count characters, not bytes: what is left is five bytes long but has length
    // 3, and the caret stands between the o and the last character.
    EXPECT_EQ(field->caretPosition(), 2u);
    EXPECT_EQ(field->length(), 3u);
    // Ends the editing without adding a line break, and the text reported at the end has none
    // either.
    w.key("enter");
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, std::vector<std::string>{"Zo\xE6\x9C\xAC"});
    // One report for each call that altered the text, not for each character: two characters typed
    // together count once. Moving the caret and pressing enter add nothing.
    EXPECT_EQ(changes.size(), 4u);  // Zoë, Zo, Zo日本, Zo本
    w.type("x");
    EXPECT_EQ(field->text(), "Zo\xE6\x9C\xAC");
}

TEST_F(UiInputFieldTest, LimitAndEndingByPressingElsewhere) {
    field->characterLimit = 3;
    w.tap({640, 360});
    // Split into two literals because a hex escape takes in every hex digit that follows: in one
    // piece, c and d would be read as part of \xA9.
    w.type(
        "ab\xC3\xA9"
        "cd");
    // The limit counts characters, so three fit although they take four bytes. What goes beyond it
    // is cut off, and the part that fits is kept.
    EXPECT_EQ(field->text(), "ab\xC3\xA9");
    w.key("backspace");
    w.key("backspace");
    w.key("backspace");
    w.key("backspace");  // nothing left to delete
    EXPECT_EQ(field->text(), "");
    EXPECT_TRUE(placeholder->enabled());
    w.type("Al");
    w.tap({100, 100});  // empty screen
    EXPECT_FALSE(field->isFocused());
    // Losing the focus ends the editing just as enter does, and reports the text once.
    EXPECT_EQ(ended, std::vector<std::string>{"Al"});
    field->interactable = false;
    w.tap({640, 360});
    EXPECT_FALSE(field->isFocused());
}

// A horizontal list 400 wide (x 440..840, y 310..410) over content 1000 wide holding a button.
struct ScrollList {
    explicit ScrollList(UiWorld& w) {
        GameObject& canvas = w.canvas();
        GameObject& view = w.element(canvas, "View", {0.5f, 0.5f}, {0, 0}, {400, 100});
        view.addComponent<Image>();
        scroll = &view.addComponent<ScrollRect>();
        // Anchored and pivoted at the view's left edge, so anchoredPosition.x is 0 at the start of
        // the list and 400 - 1000 = -600 at its end.
        GameObject& c = w.element(view, "Content", {0, 0.5f}, {0, 0}, {1000, 100}, {0, 0.5f});
        content = c.getComponent<RectTransform>();
        scroll->content = content;
        scroll->vertical = false;
        item = &w.button(c, "Item", {50, 50}, {80, 80});  // x 440..520
        far = &w.button(c, "Far", {650, 50}, {80, 80});   // x 1050..1130, outside the view
        itemClicks = &w.countClicks(*item);
        farClicks = &w.countClicks(*far);
    }
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    Button* item = nullptr;
    Button* far = nullptr;
    int* itemClicks = nullptr;
    int* farClicks = nullptr;
};

TEST(UiScroll, DragScrollsAndATapStillClicks) {
    UiWorld w;
    ScrollList l(w);
    w.tap({480, 360});
    EXPECT_EQ(*l.itemClicks, 1);
    // Far is active and lies under the finger, but the view cuts off presses outside its own rect.
    w.tap({1090, 360});
    EXPECT_EQ(*l.farClicks, 0) << "outside the viewport";

    // A drag that starts on the item scrolls the content and takes the click away.
    w.down({480, 360});
    w.move({476, 360});  // under the drag threshold
    EXPECT_EQ(l.content->anchoredPosition.x, 0.0f);
    w.move({380, 365});
    // Once the threshold is passed, the whole travel since the press counts, 380 - 480 = -100,
    // without taking off the part that was needed to start the drag.
    EXPECT_NEAR(l.content->anchoredPosition.x, -100.0f, 1e-3f);
    EXPECT_EQ(l.content->anchoredPosition.y, 0.0f) << "vertical scrolling is off";
    // The scroll view has taken over the pointer, so the button lets go at once and the release
    // does not click it.
    EXPECT_FALSE(l.item->isPressed());
    w.up({380, 365});
    EXPECT_EQ(*l.itemClicks, 1);

    // Dragged far to the left, the content stops with its right edge at the view's.
    w.down({800, 360});
    w.move({-400, 360});
    // The travel is -400 - 800 = -1200 on top of the earlier -100, but the content stops at -600.
    EXPECT_NEAR(l.content->anchoredPosition.x, -600.0f, 1e-3f);
    w.up({-400, 360});
    // Scrolling moved Far's centre from 1090 to 490, inside the view, so now it can be clicked.
    w.tap({1090 - 600, 360});
    EXPECT_EQ(*l.farClicks, 1);
    EXPECT_NEAR(l.scroll->normalizedPosition().x, 1.0f, 1e-4f);
}

TEST(UiScroll, ReleaseKeepsTheSpeedAndSlowsDown) {
    UiWorld w;
    ScrollList l(w);
    // Without limits the content cannot reach an end, so only the slowing down can stop the glide.
    l.scroll->movementType = ScrollRect::MovementType::Unrestricted;
    w.down({800, 360});
    // Ten pixels in each frame of 1/60 s is about 600 pixels per second to the left. The velocity
    // is read while the finger is still down.
    for (int i = 1; i <= 10; ++i) w.move({800.0f - 10.0f * static_cast<float>(i), 360});
    const float speed = l.scroll->velocity().x;
    EXPECT_LT(speed, -100.0f) << "10 px per frame leftwards";
    w.up({700, 360});
    const float released = l.content->anchoredPosition.x;
    w.frame(30);
    EXPECT_LT(l.content->anchoredPosition.x, released) << "keeps gliding";
    // Velocities are negative here, so greater than the starting speed means closer to zero.
    EXPECT_GT(l.scroll->velocity().x, speed) << "slows down";
    w.frame(600);
    // Compared with exactly zero: the glide has to come to a real stop and not creep on.
    EXPECT_EQ(l.scroll->velocity().x, 0.0f);
}

TEST(UiEventTrigger, PointerDownAndUpInsideAScrollView) {
    UiWorld w;
    ScrollList l(w);
    Recorder& r = l.content->gameObject().addComponent<Recorder>();
    r.extraNames = {"touchDown", "touchUp"};
    EventTrigger& t = l.content->gameObject().addComponent<EventTrigger>();
    // Trigger and recorder sit on the scrolled content itself, so the same press serves both the
    // trigger and the drag of the view around it.
    t.pointerDown.addPersistent(&r, "touchDown");
    t.pointerUp.addPersistent(&r, "touchUp");
    l.content->gameObject().addComponent<Image>();  // the list itself takes the pointer

    // This point lies between Item and Far, so the press meets the content and not one of its
    // buttons.
    w.down({700, 360});
    EXPECT_EQ(r.calls, std::vector<std::string>{"touchDown"});
    w.move({600, 360});
    EXPECT_NEAR(l.content->anchoredPosition.x, -100.0f, 1e-3f) << "the view still scrolls";
    // A drag takes the click from a button, but the trigger still has its press, and its up comes
    // with the real lift.
    EXPECT_EQ(r.calls.size(), 1u) << "no pointer up before the finger lifts";
    w.up({600, 360});
    EXPECT_EQ(r.calls, (std::vector<std::string>{"touchDown", "touchUp"}));
}

TEST(UiAnimationTest, PulseGrowsOnRealTimeAndDisablingPutsTheScaleBack) {
    UiWorld w;
    GameObject& canvas = w.canvas();
    Button& b = w.button(canvas, "Play", {640, 360});
    // Set before the animation is added, to a value other than 1, so the test can tell a pulse
    // that multiplies the object's own scale from one that replaces it.
    b.gameObject().transform().setLocalScale({2, 2, 1});
    UiAnimation& a = b.gameObject().addComponent<UiAnimation>();
    a.period = 1.0f;
    a.amplitude = 0.2f;
    w.engine.time().timeScale = 0.0f;  // a paused game's menu still pulses
    w.frame(30);                       // half a period: the top of the pulse
    // 30 frames are half of the one-second period, where the factor is 1 + 0.2; on a scale of 2
    // that gives 2.4.
    EXPECT_NEAR(b.gameObject().transform().localScale().x, 2.0f * 1.2f, 1e-3f);
    EXPECT_NEAR(b.gameObject().getComponent<RectTransform>()->screenRect().width(), 100.0f * 2.4f,
                0.1f);
    // The original scale must be back immediately, with no frame run, and the ten frames below
    // must not bring the pulse back.
    a.setEnabled(false);
    EXPECT_EQ(b.gameObject().transform().localScale(), (Vec3{2, 2, 1}));
    w.frame(10);
    EXPECT_EQ(b.gameObject().transform().localScale(), (Vec3{2, 2, 1}));
}

}  // namespace
}  // namespace velmora::engine
