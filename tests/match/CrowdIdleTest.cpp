// The crowd's idle motion: a row bobs only during its short lively spell, never sinks
// below its seats or rises past the bob, its spectators are out of step, and rows whose
// phases differ take turns.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "match/CrowdIdle.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace velmora {
namespace {

TEST(MatchCrowdIdle, ARowBobsOnlyInItsSpellWithinItsBobAndOutOfStep) {
    constexpr float kStep = 0.01f;
    bool rose = false, outOfStep = false;
    for (float t = 0.0f; t < 2.0f * CrowdIdle::kCycleSeconds; t += kStep) {
        const float into = std::fmod(t, CrowdIdle::kCycleSeconds);
        for (int i = 0; i < 20; ++i) {
            const float up = CrowdIdle::lift(t, 0.0f, i);
            ASSERT_GE(up, 0.0f);
            ASSERT_LE(up, CrowdIdle::kBob + 1e-6f);
            if (into >= CrowdIdle::kLivelySeconds) {
                ASSERT_EQ(up, 0.0f) << "t " << t;
            }
            rose = rose || up > 0.5f * CrowdIdle::kBob;
        }
        outOfStep = outOfStep || CrowdIdle::lift(t, 0.0f, 0) != CrowdIdle::lift(t, 0.0f, 1);
    }
    EXPECT_TRUE(rose);
    EXPECT_TRUE(outOfStep);
}

TEST(MatchCrowdIdle, RowsWithDifferentPhasesTakeTurns) {
    // Phases as far apart as a spell is long: never lively at once.
    const float a = 0.0f, b = CrowdIdle::kLivelySeconds + 0.5f;
    for (float t = 0.0f; t < 3.0f * CrowdIdle::kCycleSeconds; t += 0.01f) {
        bool bothUp = false;
        for (int i = 0; i < 10 && !bothUp; ++i)
            bothUp = CrowdIdle::lift(t, a, i) > 0.0f && CrowdIdle::lift(t, b, i) > 0.0f;
        ASSERT_FALSE(bothUp) << "t " << t;
    }
}

// In a scene: a watched row rises in its spell, an unwatched one stays in its seats, and
// watched again it rises as before.
TEST(MatchCrowdIdle, ARowMovesOnlyWhileWatched) {
    engine::Engine engine;
    engine::GameObject& row = engine.scene().createObject("row");
    row.addComponent<CrowdIdle>();
    engine::GameObject& seat = engine.scene().createObject("spectator", &row);
    const engine::Vec3 rest{1.0f, 0.0f, 2.0f};
    seat.transform().setLocalPosition(rest);
    auto highest = [&](float seconds) {
        float top = 0.0f;
        for (float t = 0.0f; t < seconds; t += 1.0f / 60.0f) {
            engine.advance(1.0f / 60.0f);
            top = std::max(top, seat.transform().localPosition().y - rest.y);
        }
        return top;
    };
    // A spell, then a while after it (well before the next): back in the seat.
    EXPECT_GT(highest(CrowdIdle::kLivelySeconds + 1.0f), 0.0f);
    EXPECT_EQ(seat.transform().localPosition(), rest);
    engine.setPresenting(false);
    EXPECT_EQ(highest(CrowdIdle::kCycleSeconds), 0.0f);
    EXPECT_EQ(seat.transform().localPosition(), rest);
    engine.setPresenting(true);
    EXPECT_GT(highest(CrowdIdle::kCycleSeconds), 0.0f);
}

}  // namespace
}  // namespace velmora
