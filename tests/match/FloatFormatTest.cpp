// The default decimal text of numbers in the game's texts.
#include <gtest/gtest.h>

#include <limits>

#include "match/FloatFormat.h"

namespace velmora {
namespace {

struct Case {
    float value;
    const char* text;
};

TEST(FloatFormat, ShortestRoundTripDecimal) {
    // Size alone does not choose the form: 12345678 stays plain although 1e7 is smaller and prints
    // as 1E+07. On the small side 0.0001 is plain and 0.00001 turns to 1E-05. One third needs
    // eight digits to read back as the same float.
    const Case cases[] = {
        {10.64f, "10.64"},
        {0.0f, "0"},
        {1.0f, "1"},
        {-2.5f, "-2.5"},
        {0.1f, "0.1"},
        {100000.0f, "100000"},
        {1234567.0f, "1234567"},
        {12345678.0f, "12345678"},
        {1e7f, "1E+07"},
        {1.5e8f, "1.5E+08"},
        {0.0001f, "0.0001"},
        {0.00001f, "1E-05"},
        {-0.000123f, "-0.000123"},
        {3.4028235e38f, "3.4028235E+38"},
        {1.0f / 3.0f, "0.33333334"},
    };
    for (const Case& c : cases) EXPECT_EQ(formatFloat(c.value), c.text) << c.text;
}

TEST(FloatFormat, NonFiniteValues) {
    // The comparison is on text, so NaN being unequal to itself does not matter here.
    EXPECT_EQ(formatFloat(std::numeric_limits<float>::quiet_NaN()), "NaN");
    EXPECT_EQ(formatFloat(std::numeric_limits<float>::infinity()), "Infinity");
    EXPECT_EQ(formatFloat(-std::numeric_limits<float>::infinity()), "-Infinity");
}

}  // namespace
}  // namespace velmora
