// The preference text codec: decoding any stored text gives a value or nothing, and every
// value and byte string survives a round trip through the text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "platform/prefs/PrefTextCodec.h"

namespace {

using velmora::engine::PrefTextCodec;
using velmora::engine::PrefValue;

// Equal types and contents; floats bit for bit (NaN payloads included).
bool sameValue(const PrefValue& a, const PrefValue& b) {
    if (a.index() != b.index()) return false;
    if (const float* fa = std::get_if<float>(&a)) {
        const float fb = std::get<float>(b);
        return std::memcmp(fa, &fb, sizeof fb) == 0;
    }
    return a == b;
}

void check(bool ok) {
    if (!ok) std::abort();
}

// Valid UTF-8 with no control characters, as the browser's storage shows it.
bool cleanText(std::string_view text) {
    for (unsigned char c : text) {
        if (c < 0x20 || c == 0x7F) return false;
    }
    return PrefTextCodec::unescape(text).has_value();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    // Whatever a stored entry holds: a decoded value encodes to a text that decodes the same.
    if (const std::optional<PrefValue> value = PrefTextCodec::decodeValue(bytes)) {
        const std::optional<PrefValue> again =
            PrefTextCodec::decodeValue(PrefTextCodec::encodeValue(*value));
        check(again && sameValue(*value, *again));
    }
    (void)PrefTextCodec::unescape(bytes);

    // Any bytes as a key or a string value come back whole.
    const std::string escaped = PrefTextCodec::escape(bytes);
    check(cleanText(escaped));
    check(PrefTextCodec::unescape(escaped) == std::string(bytes));
    const PrefValue asString{std::string(bytes)};
    const std::optional<PrefValue> decoded =
        PrefTextCodec::decodeValue(PrefTextCodec::encodeValue(asString));
    check(decoded && sameValue(asString, *decoded));

    // The first bytes as a float and an int.
    if (size >= 4) {
        float f = 0.0f;
        int i = 0;
        std::memcpy(&f, data, sizeof f);
        std::memcpy(&i, data, sizeof i);
        for (const PrefValue& v : {PrefValue{f}, PrefValue{i}}) {
            const std::optional<PrefValue> back =
                PrefTextCodec::decodeValue(PrefTextCodec::encodeValue(v));
            check(back && sameValue(v, *back));
        }
    }
    return 0;
}
