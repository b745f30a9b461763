// Typed preference values as tagged text, and any bytes as clean UTF-8 with %XX escapes.
#include "platform/prefs/PrefTextCodec.h"

#include <charconv>  // Required for: std::from_chars (integers)
#include <cmath>     // Required for: std::isnan, std::isinf
#include <cstdint>   // Required for: std::uint32_t
#include <cstdio>    // Required for: std::snprintf
#include <cstdlib>   // Required for: std::strtof, std::atoi
#include <cstring>   // Required for: std::memcpy

namespace velmora::engine {

namespace {

constexpr char kHex[] = "0123456789ABCDEF";

// Lets floats be compared and saved by their exact bits: 0.0 and -0.0 stay distinct, and a NaN can
// be matched, which == never does.
std::uint32_t bitsOf(float f) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
}

float floatOf(std::uint32_t bits) {
    float f = 0.0f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

// Takes both cases, though escape() writes upper case and encodeFloat() writes NaN bits in lower
// case. Returns -1 for any other character, so callers must test the sign before shifting.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

bool inRange(unsigned char c, unsigned char low, unsigned char high) {
    return c >= low && c <= high;
}

// Length of the well-formed UTF-8 sequence of two or more bytes starting at `i`, or 0.
std::size_t multiByteLength(std::string_view s, std::size_t i) {
    // Plain char may be signed, in which case bytes from 0x80 up would be negative and fail every
    // range test below.
    const auto at = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const std::size_t left = s.size() - i;
    const unsigned char b0 = at(i);
    // Second-byte range per lead byte: excludes overlong forms, surrogates and > U+10FFFF.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    std::size_t length = 0;
    // 0x80 to 0xBF are continuation bytes, and 0xC0 and 0xC1 could only begin overlong forms, so
    // all of these end in the final branch with 0.
    if (inRange(b0, 0xC2, 0xDF)) {
        length = 2;
    } else if (inRange(b0, 0xE0, 0xEF)) {
        length = 3;
        // For example, E0 80 80 would be an overlong U+0000 and ED A0 80 the surrogate U+D800; the
        // narrowed second byte rejects both.
        if (b0 == 0xE0) low = 0xA0;
        if (b0 == 0xED) high = 0x9F;
    } else if (inRange(b0, 0xF0, 0xF4)) {
        length = 4;
        if (b0 == 0xF0) low = 0x90;
        if (b0 == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    // The length test comes first, so a sequence cut off by the end of the text is refused without
    // reading past it.
    if (left < length || !inRange(at(i + 1), low, high)) return 0;
    for (std::size_t k = 2; k < length; ++k)
        if (!inRange(at(i + k), 0x80, 0xBF)) return 0;
    return length;
}

std::string encodeFloat(float value) {
    if (std::isnan(value)) {
        char buf[16] = {};
        // Eight hex digits keep the sign and payload of the NaN, which the plain text "nan" would
        // lose.
        std::snprintf(buf, sizeof buf, "nan:%08x", static_cast<unsigned>(bitsOf(value)));
        return buf;
    }
    if (std::isinf(value)) return value > 0.0f ? "inf" : "-inf";
    // Fewest significant digits that read back bit for bit (nine always do), as d.ddde+X.
    char buf[48] = {};
    // `decimals` counts digits after the point, so 0 to 8 means one to nine significant digits.
    // 0.1f stops at once with "1e-01"; 12.5f needs two decimals, "1.25e+01".
    for (int decimals = 0; decimals <= 8; ++decimals) {
        std::snprintf(buf, sizeof buf, "%.*e", decimals, static_cast<double>(value));
        if (bitsOf(std::strtof(buf, nullptr)) == bitsOf(value)) break;
    }
    const std::string sci = buf;
    const std::size_t e = sci.find('e');
    const int exponent = std::atoi(sci.c_str() + e + 1);
    // Both bounds are inclusive: 1e-05 becomes "0.00001", while 1e-06 and 1e+16 stay in exponent
    // form.
    if (exponent < -5 || exponent > 15) return sci;
    // Plain decimal for everyday magnitudes: "100", "0.003", not "1e+02", "3e-03".
    const bool negative = sci[0] == '-';
    std::string digits;
    for (std::size_t k = negative ? 1 : 0; k < e; ++k)
        if (sci[k] != '.') digits += sci[k];
    std::string out = negative ? "-" : "";
    if (exponent < 0) {
        // The digits start at decimal place -exponent, so "3e-03" gets two zeros after the point
        // and gives "0.003".
        out += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    } else {
        const auto whole = static_cast<std::size_t>(exponent) + 1;
        // `whole` is the number of digits before the point. "1e+02" has one digit for three places
        // and is padded to "100"; "1.25e+01" has three digits for two places and splits into
        // "12.5".
        if (digits.size() <= whole) {
            out += digits + std::string(whole - digits.size(), '0');
        } else {
            out += digits.substr(0, whole) + "." + digits.substr(whole);
        }
    }
    return out;
}

std::optional<float> decodeFloat(std::string_view text) {
    constexpr std::string_view kNan = "nan:";
    if (text.substr(0, kNan.size()) == kNan) {
        const std::string_view hex = text.substr(kNan.size());
        // Exactly eight digits fill the 32 bits, so the shifts below never push a digit out.
        if (hex.size() != 8) return std::nullopt;
        std::uint32_t bits = 0;
        for (char c : hex) {
            const int d = hexDigit(c);
            if (d < 0) return std::nullopt;
            bits = (bits << 4) | static_cast<std::uint32_t>(d);
        }
        return floatOf(bits);
    }
    // strtof would also take blanks, a '+' and hexadecimal; our texts have none of them.
    if (text.empty() || text[0] == '+' ||
        text.find_first_of(" \t\n\r\f\vxX") != std::string_view::npos)
        return std::nullopt;
    // strtof reads up to a terminating NUL, which a string_view does not promise.
    const std::string copy(text);
    char* end = nullptr;
    const float value = std::strtof(copy.c_str(), &end);
    // The whole text must be consumed, so "1.5abc" is refused. The "inf" and "-inf" of
    // encodeFloat() pass, since strtof knows them.
    if (end != copy.c_str() + copy.size()) return std::nullopt;
    return value;
}

}  // namespace

std::string PrefTextCodec::escape(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c >= 0x80) {
            const std::size_t length = multiByteLength(bytes, i);
            if (length > 0) {
                // A well-formed sequence is copied whole, so accented or non-Latin text stays
                // readable in the output.
                out.append(bytes.substr(i, length));
                i += length;
                continue;
            }
        } else if (c >= 0x20 && c != 0x7F && c != '%') {
            out += static_cast<char>(c);
            ++i;
            continue;
        }
        // Reached by control characters, DEL, '%' and bytes outside well-formed UTF-8. One byte is
        // escaped at a time, so scanning resumes at the very next one. '%' itself becomes "%25",
        // without which unescape() would take it for the start of an escape.
        out += '%';
        out += kHex[c >> 4];
        out += kHex[c & 0x0F];
        ++i;
    }
    return out;
}

std::optional<std::string> PrefTextCodec::unescape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        // Both digits must exist: in "a%4" the '%' is at 1 and 1 + 2 reaches the size 3, so the
        // text is refused.
        if (i + 2 >= text.size()) return std::nullopt;
        const int high = hexDigit(text[i + 1]);
        const int low = hexDigit(text[i + 2]);
        if (high < 0 || low < 0) return std::nullopt;
        out += static_cast<char>((high << 4) | low);
        // Skips the two digits; the loop's own ++i steps past the '%'.
        i += 2;
    }
    return out;
}

std::string PrefTextCodec::encodeValue(const PrefValue& value) {
    if (const int* i = std::get_if<int>(&value)) return "i:" + std::to_string(*i);
    if (const float* f = std::get_if<float>(&value)) return "f:" + encodeFloat(*f);
    return "s:" + escape(std::get<std::string>(value));
}

std::optional<PrefValue> PrefTextCodec::decodeValue(std::string_view text) {
    // Two characters are enough: "s:" is a stored empty string, while "i:" and "f:" are refused
    // further down for their empty body.
    if (text.size() < 2 || text[1] != ':') return std::nullopt;
    const std::string_view body = text.substr(2);
    switch (text[0]) {
        case 'i': {
            int value = 0;
            const char* end = body.data() + body.size();
            const auto [ptr, ec] = std::from_chars(body.data(), end, value);
            // Trailing characters, as in "12x", leave `ptr` short of `end`, and a number too large
            // for int sets `ec`; either way there is no value rather than a partial or clamped
            // one.
            if (body.empty() || ec != std::errc{} || ptr != end) return std::nullopt;
            return PrefValue{value};
        }
        case 'f': {
            const std::optional<float> value = decodeFloat(body);
            if (!value) return std::nullopt;
            return PrefValue{*value};
        }
        case 's': {
            std::optional<std::string> value = unescape(body);
            if (!value) return std::nullopt;
            return PrefValue{std::move(*value)};
        }
        default:
            return std::nullopt;
    }
}

}  // namespace velmora::engine
