// Window events into the engine's input: window coordinates (top left, window units) become
// screen pixels (bottom left, framebuffer pixels), the primary button is one finger and a
// mouse button at once, moves reach the engine once per frame at the latest position, and
// keys, repeats and typed characters arrive as the engine names them, and only changed
// gamepad readings go on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/input/InputMapper.h"
#include "platform/Input.h"

namespace {

namespace fe = velmora::frontend;
using velmora::engine::Input;
using velmora::engine::TouchPhase;
using velmora::engine::Vec2;

TEST(InputMapper, WindowPointsBecomeScreenPixels) {
    const struct {
        int windowW, windowH, fbW, fbH;
        double x, y;
        Vec2 expected;
    } cases[] = {
        {1280, 720, 1280, 720, 0, 0, {0, 720}},
        {1280, 720, 1280, 720, 100, 700, {100, 20}},
        {640, 360, 1280, 720, 100, 100, {200, 520}},  // a high-density screen
    };
    for (const auto& c : cases) {
        fe::InputMapper m;
        m.setSizes(c.windowW, c.windowH, c.fbW, c.fbH);
        m.pointerMoved(c.x, c.y);
        EXPECT_EQ(m.pointerPixels(), c.expected);
        Input input;
        m.flush(input);
        input.beginFrame();
        EXPECT_EQ(input.mousePosition(), c.expected);
    }
}

TEST(InputMapper, ThePrimaryButtonIsAFingerAndAMouseButton) {
    fe::InputMapper m;
    m.setSizes(1280, 720, 1280, 720);
    Input input;
    m.pointerMoved(300, 200);
    m.pointerButton(0, true);
    m.flush(input);
    input.beginFrame();
    ASSERT_EQ(input.touches().size(), 1u);
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Began);
    EXPECT_EQ(input.touches()[0].position, (Vec2{300, 520}));
    EXPECT_TRUE(input.getMouseButtonDown(0));

    // Several moves in one frame: one move, to the last place.
    m.pointerMoved(310, 200);
    m.pointerMoved(320, 210);
    m.pointerMoved(330, 220);
    m.flush(input);
    input.beginFrame();
    ASSERT_EQ(input.touches().size(), 1u);
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Moved);
    EXPECT_EQ(input.touches()[0].position, (Vec2{330, 500}));
    EXPECT_FALSE(input.hasPendingEvents());

    m.pointerButton(0, false);
    m.flush(input);
    input.beginFrame();
    ASSERT_EQ(input.touches().size(), 1u);
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Ended);
    EXPECT_TRUE(input.getMouseButtonUp(0));

    // The other buttons are the mouse's only (the free-look camera's).
    m.pointerButton(1, true);
    m.flush(input);
    input.beginFrame();
    EXPECT_TRUE(input.touches().empty());
    EXPECT_TRUE(input.getMouseButtonDown(1));
}

TEST(InputMapper, LosingTheWindowLiftsWhatIsHeld) {
    fe::InputMapper m;
    Input input;
    m.pointerButton(0, true);
    m.pointerButton(2, true);
    m.cancel();
    m.flush(input);
    input.beginFrame();
    input.beginFrame();
    EXPECT_FALSE(input.getMouseButton(0));
    EXPECT_FALSE(input.getMouseButton(2));
    EXPECT_FALSE(m.primaryHeld());
}

TEST(InputMapper, KeysRepeatsAndTextReachTheEngine) {
    fe::InputMapper m;
    std::vector<std::string> heard;
    m.setKeyListener([&](const std::string& k) { heard.push_back(k); });
    Input input;
    m.key("b", true);
    m.text(U'b');
    m.text(U'\u00EB');
    m.flush(input);
    input.beginFrame();
    EXPECT_TRUE(input.getKeyDown("b"));
    EXPECT_EQ(input.typedText(), "b\xC3\xAB");
    // A held key's repeat presses it again in a later frame.
    m.key("backspace", true);
    m.flush(input);
    input.beginFrame();
    m.key("backspace", true, true);
    m.flush(input);
    input.beginFrame();
    EXPECT_TRUE(input.getKeyUp("backspace"));
    input.beginFrame();
    EXPECT_TRUE(input.getKeyDown("backspace"));
    EXPECT_EQ(heard, (std::vector<std::string>{"b", "backspace", "backspace"}));
    m.key("", true);  // a key the window has no name for
    m.flush(input);
    EXPECT_EQ(heard.size(), 3u);
}

// A gamepad is read every frame, but only a changed reading goes on, at the flush, in the
// order it came among the keys.
TEST(InputMapper, PassesOnChangedPadReadings) {
    fe::InputMapper m;
    std::vector<std::string> heard;
    m.setKeyListener([&](const std::string& k) { heard.push_back("key " + k); });
    m.setPadListener([&](const fe::PadState& p) {
        heard.push_back(std::string("pad ") + (p.connected ? "on" : "off") +
                        (p.buttons[fe::PadState::South] ? " A" : ""));
    });
    fe::PadState a;
    a.connected = true;
    a.buttons[fe::PadState::South] = true;
    fe::PadState idle;
    idle.connected = true;
    Input input;
    m.pad(fe::PadState{});  // nothing connected from the start: no change
    m.flush(input);
    EXPECT_TRUE(heard.empty());
    m.key("p", true);
    m.pad(a);
    m.pad(a);  // the same reading again this frame
    m.flush(input);
    EXPECT_TRUE(heard == (std::vector<std::string>{"key p", "pad on A"}));
    m.pad(a);
    m.flush(input);
    EXPECT_EQ(heard.size(), 2u) << "held: no new reading";
    m.pad(idle);
    m.pad(fe::PadState{});
    m.flush(input);
    EXPECT_TRUE(heard == (std::vector<std::string>{"key p", "pad on A", "pad on", "pad off"}));
}

TEST(InputMapper, EncodesCodePointsAsUtf8) {
    EXPECT_EQ(fe::InputMapper::utf8(U'A'), "A");
    EXPECT_EQ(fe::InputMapper::utf8(U'\u00E9'), "\xC3\xA9");
    EXPECT_EQ(fe::InputMapper::utf8(U'\u20AC'), "\xE2\x82\xAC");
    EXPECT_EQ(fe::InputMapper::utf8(U'\U0001F3F8'), "\xF0\x9F\x8F\xB8");
    EXPECT_EQ(fe::InputMapper::utf8(0xD800), "");
    EXPECT_EQ(fe::InputMapper::utf8(0x110000), "");
}

}  // namespace
