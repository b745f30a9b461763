// What a gamepad's readings mean: the face buttons and start act once as they go down, a
// stick flick is a swipe at the angle of its furthest push when it comes back to the centre,
// each push out and each d-pad press is one step of a menu's focus, A presses a held focus
// instead of shooting, and a lost pad ends a flick half made.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/input/PadMapper.h"

namespace {

namespace fe = velmora::frontend;
using Action = fe::PadMapper::Action;
using fe::PadState;

PadState connected() {
    PadState s;
    s.connected = true;
    return s;
}
PadState holding(PadState::Button b) {
    PadState s = connected();
    s.buttons[b] = true;
    return s;
}
PadState stick(float x, float y) {
    PadState s = connected();
    s.leftX = x;
    s.leftY = y;
    return s;
}

// A short readable form of the actions: "shot:left", "swipe", "pause", "focus:1,0",
// "stickfocus:0,1", "press".
std::vector<std::string> named(const std::vector<Action>& actions) {
    std::vector<std::string> out;
    for (const Action& a : actions) {
        switch (a.kind) {
            case Action::Shot:
                out.push_back("shot:" + a.shot);
                break;
            case Action::Swipe:
                out.push_back("swipe");
                break;
            case Action::Pause:
                out.push_back("pause");
                break;
            case Action::Focus:
                out.push_back(std::string(a.fromStick ? "stickfocus:" : "focus:") +
                              std::to_string(a.dx) + "," + std::to_string(a.dy));
                break;
            case Action::Press:
                out.push_back("press");
                break;
        }
    }
    return out;
}

TEST(PadMapper, ButtonsActOnceAsTheyGoDown) {
    const struct {
        PadState::Button button;
        bool focusHeld;
        const char* action;
    } cases[] = {
        {PadState::West, false, "shot:left"},  {PadState::South, false, "shot:straight"},
        {PadState::East, false, "shot:right"}, {PadState::Start, false, "pause"},
        {PadState::South, true, "press"},      {PadState::West, true, "shot:left"},
        {PadState::Up, false, "focus:0,1"},    {PadState::Down, false, "focus:0,-1"},
        {PadState::Left, false, "focus:-1,0"}, {PadState::Right, false, "focus:1,0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        fe::PadMapper pad;
        EXPECT_TRUE(pad.update(connected(), c.focusHeld).empty());
        EXPECT_EQ(named(pad.update(holding(c.button), c.focusHeld)),
                  std::vector<std::string>{c.action});
        EXPECT_TRUE(pad.update(holding(c.button), c.focusHeld).empty()) << "held: no repeat";
        EXPECT_TRUE(pad.update(connected(), c.focusHeld).empty()) << "let go: nothing";
        EXPECT_EQ(pad.update(holding(c.button), c.focusHeld).size(), 1u) << "again";
    }
}

TEST(PadMapper, AFlickIsASwipeAtItsFurthestPush) {
    // The stick's y is down; the swipe's angle is counter-clockwise with y up.
    const struct {
        const char* name;
        std::vector<PadState> path;  // readings after the centre, ending back at the centre
        float angleDeg;
        const char* focus;  // the step the push out makes
    } cases[] = {
        {"up", {stick(0.0f, -1.0f), stick(0.0f, 0.0f)}, 90.0f, "stickfocus:0,1"},
        {"up right", {stick(0.7f, -0.7f), stick(0.0f, 0.0f)}, 45.0f, "stickfocus:1,0"},
        {"up left", {stick(-0.7f, -0.7f), stick(0.1f, 0.1f)}, 135.0f, "stickfocus:-1,0"},
        {"right", {stick(0.9f, 0.0f), stick(0.0f, 0.0f)}, 0.0f, "stickfocus:1,0"},
        {"down", {stick(0.0f, 0.8f), stick(0.0f, 0.0f)}, -90.0f, "stickfocus:0,-1"},
        // Pushed out to the right first, then further up: the furthest push counts, and on
        // the way back through the gap between the thresholds nothing happens yet.
        {"swept",
         {stick(0.65f, 0.0f), stick(0.0f, -1.0f), stick(0.0f, -0.4f), stick(0.0f, 0.0f)},
         90.0f,
         "stickfocus:1,0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fe::PadMapper pad;
        pad.update(connected(), false);
        std::vector<Action> all;
        for (std::size_t i = 0; i < c.path.size(); ++i) {
            const std::vector<Action> got = pad.update(c.path[i], false);
            if (i + 1 < c.path.size()) {
                for (const Action& a : got) EXPECT_NE(a.kind, Action::Swipe) << "before the centre";
            }
            all.insert(all.end(), got.begin(), got.end());
        }
        ASSERT_EQ(named(all), (std::vector<std::string>{c.focus, "swipe"}));
        EXPECT_NEAR(all[1].angleDeg, c.angleDeg, 0.5f);
    }
}

TEST(PadMapper, NoSwipeWithoutAFullFlick) {
    const struct {
        const char* name;
        std::vector<PadState> path;
    } cases[] = {
        {"a nudge short of the push", {stick(0.5f, 0.0f), stick(0.0f, 0.0f)}},
        {"pushed but held out", {stick(0.0f, -1.0f), stick(0.0f, -0.3f)}},
        {"lost while pushed", {stick(0.0f, -1.0f), PadState{}, stick(0.0f, 0.0f)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fe::PadMapper pad;
        pad.update(connected(), false);
        for (const PadState& s : c.path)
            for (const Action& a : pad.update(s, false)) EXPECT_NE(a.kind, Action::Swipe);
    }
}

TEST(PadMapper, ALostPadLetsGoOfItsButtons) {
    fe::PadMapper pad;
    pad.update(holding(PadState::South), false);
    EXPECT_TRUE(pad.update(PadState{}, false).empty());
    // Back with A still down: a new press.
    EXPECT_EQ(named(pad.update(holding(PadState::South), false)),
              std::vector<std::string>{"shot:straight"});
}

}  // namespace
