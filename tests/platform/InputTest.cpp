// What one frame of input shows: a press, a key, a typed text or an ended touch is seen in
// the frame it arrives and gone the frame after, also when nothing new is queued then.
#include <gtest/gtest.h>

#include <string>

#include "platform/Input.h"

namespace velmora::engine {
namespace {

// Drives Input the way a game loop would: the queue calls hand over events, beginFrame makes them
// current, and the getters then answer for that frame. Queued events stay invisible until the next
// beginFrame, so the order of queueing, beginning and asking matters. Edges and typed text last
// one frame, while held state, such as a key still down, carries over. The tests share nothing, as
// each builds its own Input.
TEST(InputFrames, WhatArrivedInOneFrameIsGoneInTheNextQuietOne) {
    Input input;
    input.queueKey("space", true);
    input.queueMouseButton(0, true);
    input.queueText("ab");
    input.queueTouch(3, TouchPhase::Began, {10.0f, 20.0f});
    input.beginFrame();
    EXPECT_TRUE(input.getKeyDown("space"));
    EXPECT_TRUE(input.getKey("space"));
    EXPECT_TRUE(input.getMouseButtonDown(0));
    EXPECT_EQ(input.typedText(), "ab");
    ASSERT_EQ(input.touches().size(), 1u);
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Began);

    input.beginFrame();  // nothing queued
    EXPECT_FALSE(input.getKeyDown("space"));
    EXPECT_TRUE(input.getKey("space"));  // still held
    EXPECT_FALSE(input.getMouseButtonDown(0));
    EXPECT_TRUE(input.getMouseButton(0));
    EXPECT_EQ(input.typedText(), "");
    // A finger that reports nothing new stays listed, its phase going from Began to Stationary, so
    // the list holds one entry until the end of the touch has been shown.
    ASSERT_EQ(input.touches().size(), 1u);
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Stationary);

    input.queueKey("space", false);
    input.queueMouseButton(0, false);
    input.queueTouch(3, TouchPhase::Ended, {12.0f, 20.0f});
    input.beginFrame();
    EXPECT_TRUE(input.getKeyUp("space"));
    EXPECT_FALSE(input.getKey("space"));
    EXPECT_TRUE(input.getMouseButtonUp(0));
    ASSERT_EQ(input.touches().size(), 1u);
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Ended);

    input.beginFrame();  // nothing queued
    EXPECT_FALSE(input.getKeyUp("space"));
    EXPECT_FALSE(input.getMouseButtonUp(0));
    EXPECT_TRUE(input.touches().empty());
}

TEST(InputFrames, KeysAreFoundByNameWhateverTheTextHoldingIt) {
    Input input;
    input.queueKey("left", true);
    input.beginFrame();
    const std::string held = "left";
    const std::string longer = "leftmost";
    struct Ask {
        std::string_view name;
        bool down;
    };
    // The substr view reads "left" but has "most" right behind it in memory instead of a
    // terminator. A lookup that ignored the view's length would see "leftmost" and miss the held
    // key.
    for (const Ask& ask : {Ask{held, true}, Ask{std::string_view(longer).substr(0, 4), true},
                           Ask{longer, false}, Ask{"lef", false}, Ask{"", false}}) {
        EXPECT_EQ(input.getKeyDown(ask.name), ask.down) << ask.name;
        EXPECT_EQ(input.getKey(ask.name), ask.down) << ask.name;
        EXPECT_FALSE(input.getKeyUp(ask.name)) << ask.name;
    }
}

TEST(InputFrames, TextTypedWhileAFrameRunsArrivesWithTheNextOnly) {
    Input input;
    input.queueText("x");
    input.beginFrame();
    input.queueText("y");  // during the frame
    EXPECT_EQ(input.typedText(), "x");
    input.beginFrame();
    EXPECT_EQ(input.typedText(), "y");
    input.beginFrame();
    EXPECT_EQ(input.typedText(), "");
}

}  // namespace
}  // namespace velmora::engine
