// The text form of typed preference values and of raw key bytes, which the browser store
// (localStorage holds strings only) relies on: every value comes back with its type and
// its exact bits, every byte string comes back whole, and foreign or damaged texts are
// refused instead of read as something else.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "platform/prefs/PrefTextCodec.h"
#include "platform/prefs/PrefsTestSupport.h"

namespace velmora::engine {
namespace {

using testing_support::sameValue;

float floatWithBits(std::uint32_t bits) {
    float f = 0.0f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

// Every byte of an escaped text is one a UTF-8 string in the browser carries unchanged:
// no control characters.
bool printableText(const std::string& text) {
    for (char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 || b == 0x7F) return false;
    }
    return true;
}

TEST(PrefTextCodec, EveryValueComesBackWithItsTypeAndBits) {
    std::vector<PrefValue> values = {
        0,
        -1,
        std::numeric_limits<int>::min(),
        std::numeric_limits<int>::max(),
        0.0f,
        -0.0f,
        0.3f,
        1.0f / 3.0f,
        std::numeric_limits<float>::denorm_min(),
        std::numeric_limits<float>::min(),
        std::numeric_limits<float>::max(),
        -std::numeric_limits<float>::max(),
        std::numeric_limits<float>::infinity(),
        -std::numeric_limits<float>::infinity(),
        std::numeric_limits<float>::quiet_NaN(),
        floatWithBits(0x7FC00001u),  // NaN with a payload
        floatWithBits(0xFFC00000u),  // negative NaN
        floatWithBits(0x7F800001u),  // signalling NaN
    };
    for (const std::string& s : testing_support::awkwardStrings()) values.emplace_back(s);
    // The same digits as text in every type: the tag keeps them apart.
    values.emplace_back(std::string("5"));
    values.emplace_back(5);
    values.emplace_back(5.0f);

    for (const PrefValue& value : values) {
        const std::string text = PrefTextCodec::encodeValue(value);
        SCOPED_TRACE(text.substr(0, 60));
        EXPECT_TRUE(printableText(text));
        const std::optional<PrefValue> back = PrefTextCodec::decodeValue(text);
        ASSERT_TRUE(back.has_value());
        EXPECT_TRUE(sameValue(*back, value));
    }
}

TEST(PrefTextCodec, FloatsUseTheShortestTextThatReadsBack) {
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {0.3f, "f:0.3"},
        {1.0f, "f:1"},
        {-2.5f, "f:-2.5"},
        {-0.0f, "f:-0"},
        {100.0f, "f:100"},
        {16777216.0f, "f:16777216"},
        {0.003f, "f:0.003"},
        {1e-7f, "f:1e-07"},
        {1e20f, "f:1e+20"},
        {std::numeric_limits<float>::infinity(), "f:inf"},
        {std::numeric_limits<float>::quiet_NaN(), "f:nan:7fc00000"},
    };
    for (const auto& c : cases) EXPECT_EQ(PrefTextCodec::encodeValue(c.value), c.text);
}

TEST(PrefTextCodec, EscapeKeepsValidUtf8AndEscapesTheRest) {
    const struct {
        std::string bytes;
        std::string text;
    } cases[] = {
        {"PlayerName", "PlayerName"},
        {"J\xC3\xBCrgen \xE2\x82\xAC \xF0\x9F\x8F\xB8",
         "J\xC3\xBCrgen \xE2\x82\xAC \xF0\x9F\x8F\xB8"},
        {"100%", "100%25"},
        {std::string("a\0b", 3), "a%00b"},
        {"tab\tline\n\x7F", "tab%09line%0A%7F"},
        {"\xFF\xFE", "%FF%FE"},
        {"cut \xC3", "cut %C3"},               // a sequence missing its last byte
        {"\xC0\xAF", "%C0%AF"},                // overlong '/'
        {"\xED\xA0\x80", "%ED%A0%80"},         // a surrogate half
        {"\xF4\x90\x80\x80", "%F4%90%80%80"},  // past U+10FFFF
        {"\xE2\x82", "%E2%82"},                // ends mid-sequence
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PrefTextCodec::escape(c.bytes), c.text);
        EXPECT_EQ(PrefTextCodec::unescape(c.text), c.bytes);
    }
    for (const std::string& s : testing_support::awkwardStrings()) {
        const std::string text = PrefTextCodec::escape(s);
        EXPECT_TRUE(printableText(text));
        EXPECT_EQ(PrefTextCodec::unescape(text), s);
    }
}

TEST(PrefTextCodec, ForeignOrDamagedTextsAreRefused) {
    const std::vector<std::string> texts = {
        "",
        "i",
        "i:",
        "i:+5",
        "i: 5",
        "i:5x",
        "i:2147483648",
        "i:-2147483649",
        "i:0.5",
        "f:",
        "f:abc",
        "f: 1",
        "f:+1",
        "f:1e",
        "f:0x1p3",
        "f:nan:7fc0000",
        "f:nan:zzzzzzzz",
        "f:1.5 ",
        "s:%",
        "s:%4",
        "s:%G0",
        "s:ok%",
        "x:1",
        "s",
        "5",
        "I:5",
    };
    for (const std::string& t : texts) EXPECT_FALSE(PrefTextCodec::decodeValue(t).has_value()) << t;
    EXPECT_FALSE(PrefTextCodec::unescape("%Zz").has_value());
}

}  // namespace
}  // namespace velmora::engine
