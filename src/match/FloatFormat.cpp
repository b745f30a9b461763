#include "match/FloatFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>

namespace velmora {

std::string formatFloat(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0.0f ? "Infinity" : "-Infinity";
    if (value == 0.0f) return std::signbit(value) ? "-0" : "0";

    // Shortest round-trip digits in scientific form, e.g. "-1.064e+01".
    char buf[32] = {};
    const std::to_chars_result r =
        std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    if (r.ec != std::errc{}) return "NaN";
    const std::string sci(buf, r.ptr);
    const std::size_t ePos = sci.find('e');
    const bool negative = sci[0] == '-';
    std::string digits;
    for (std::size_t k = negative ? 1 : 0; k < ePos; ++k)
        if (sci[k] != '.') digits += sci[k];
    const int exponent = std::atoi(sci.c_str() + ePos + 1);

    // Fixed form while the decimal point sits at most 7 places (or the digit count) to
    // the right of the first digit and at most 3 zeros follow it; exponent form beyond.
    const int pointPlace = exponent + 1;
    const int maxPlace = std::max(static_cast<int>(digits.size()), 7);
    std::string out = negative ? "-" : "";
    if (pointPlace > maxPlace || pointPlace < -3) {
        // d[.ddd]E+XX with at least two exponent digits.
        out += digits[0];
        if (digits.size() > 1) out += "." + digits.substr(1);
        const int mag = std::abs(exponent);
        out += exponent < 0 ? "E-" : "E+";
        if (mag < 10) out += '0';
        out += std::to_string(mag);
    } else if (exponent < 0) {
        out += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    } else {
        const std::size_t intDigits = static_cast<std::size_t>(exponent) + 1;
        if (digits.size() <= intDigits) {
            out += digits + std::string(intDigits - digits.size(), '0');
        } else {
            out += digits.substr(0, intDigits) + "." + digits.substr(intDigits);
        }
    }
    return out;
}

}  // namespace velmora
