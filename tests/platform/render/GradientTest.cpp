// Colour ramps: values at the keys, blends between them, the held ends, and equality.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/render/Gradient.h"

namespace velmora::engine {
namespace {

// Samples Gradient through evaluate and compares each channel within 1e-5 in expectColor, whose
// label names the case that failed. The first test runs a table of times over one gradient built
// from separate colour and alpha key lists. The second covers a gradient without keys, the solid
// and between factories, and equality.
void expectColor(Color expected, Color actual, const char* what) {
    EXPECT_NEAR(expected.r, actual.r, 1e-5f) << what;
    EXPECT_NEAR(expected.g, actual.g, 1e-5f) << what;
    EXPECT_NEAR(expected.b, actual.b, 1e-5f) << what;
    EXPECT_NEAR(expected.a, actual.a, 1e-5f) << what;
}

TEST(RenderGradient, EvaluatesAtKeysBetweenAndBeyond) {
    // Keys given out of order on purpose; ends held at 0.2 (red) and 0.8 (blue).
    const Gradient g({{{0, 0, 1, 1}, 0.8f}, {{1, 0, 0, 1}, 0.2f}, {{0, 1, 0, 1}, 0.5f}},
                     {{1.0f, 0.0f}, {0.0f, 1.0f}});
    struct Case {
        float t;
        Color expected;
        const char* what;
    };
    // Alpha falls from 1 at t = 0 to 0 at t = 1, independently of the colour keys, so t = 0.35
    // gives 0.65. The colour there is (0.35 - 0.2) / (0.5 - 0.2) = 0.5 of the way from red to
    // green.
    const Case cases[] = {
        {0.2f, {1, 0, 0, 0.8f}, "first colour key"},
        {0.5f, {0, 1, 0, 0.5f}, "middle key"},
        {0.8f, {0, 0, 1, 0.2f}, "last colour key"},
        {0.35f, {0.5f, 0.5f, 0, 0.65f}, "halfway between red and green"},
        {0.65f, {0, 0.5f, 0.5f, 0.35f}, "halfway between green and blue"},
        {0.0f, {1, 0, 0, 1}, "before the first key holds it"},
        {1.0f, {0, 0, 1, 0}, "after the last key holds it"},
        {-3.0f, {1, 0, 0, 1}, "below 0 clamps"},
        {7.0f, {0, 0, 1, 0}, "above 1 clamps"},
        {std::numeric_limits<float>::quiet_NaN(), {1, 0, 0, 1}, "NaN reads as 0"},
    };
    for (const Case& c : cases) expectColor(c.expected, g.evaluate(c.t), c.what);
}

TEST(RenderGradient, DefaultsFactoriesAndEquality) {
    expectColor(Color::white(), Gradient{}.evaluate(0.3f), "no keys: opaque white");
    expectColor({0.2f, 0.4f, 0.6f, 0.5f}, Gradient::solid({0.2f, 0.4f, 0.6f, 0.5f}).evaluate(0.9f),
                "solid");
    // Colour is not weighted by alpha: the transparent blue end still gives half of its blue.
    expectColor({0.5f, 0, 0.5f, 0.5f}, Gradient::between({1, 0, 0, 1}, {0, 0, 1, 0}).evaluate(0.5f),
                "between");

    const Gradient a = Gradient::between(Color::red(), Color::white());
    EXPECT_EQ(a, Gradient::between(Color::red(), Color::white()));
    // The same two colours swapped must differ.
    EXPECT_NE(a, Gradient::between(Color::white(), Color::red()));
    EXPECT_NE(a, Gradient::solid(Color::red()));
}

}  // namespace
}  // namespace velmora::engine
