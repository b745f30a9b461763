/*
 * Turns a comma-separated settings text into an AdConfig and back. The parser copies the base,
 * cuts the text at commas and each item at its first equals sign, and passes numeric values
 * through a helper that checks form and range. Bad input surfaces as an AdConfigError, and
 * problemWith runs the same parse but returns that error's message instead of letting it out.
 */
#include "platform/ads/AdConfig.h"

#include <charconv>  // Required for: std::from_chars
#include <cmath>
#include <sstream>

namespace velmora::engine {

namespace {

double number(const std::string& key, const std::string& value, double lo, double hi) {
    double out = 0.0;
    const char* end = value.data() + value.size();
    const auto res = std::from_chars(value.data(), end, out);
    // The whole value must be consumed, so "2s" is rejected as well as "". from_chars also reads
    // "inf" and "nan", which the isfinite test turns away.
    if (value.empty() || res.ec != std::errc{} || res.ptr != end || !std::isfinite(out))
        throw AdConfigError("ads setting '" + key + "': '" + value + "' is not a number");
    if (out < lo || out > hi) {
        std::ostringstream msg;
        msg << "ads setting '" << key << "': " << value << " is outside " << lo << ".." << hi;
        throw AdConfigError(msg.str());
    }
    return out;
}

}  // namespace

AdConfig AdConfig::parse(const std::string& text, const AdConfig& base) {
    // Keys left out keep the base's value, and a key given twice ends with its last value.
    AdConfig c = base;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t comma = std::min(text.find(',', start), text.size());
        const std::string item = text.substr(start, comma - start);
        start = comma + 1;
        if (item.empty()) {
            // Only the end of the text may be empty: in "fill=1," the second pass starts at 7, the
            // text's size, and stops here, while "fill=1,,fail=x" throws.
            if (comma == text.size()) break;
            throw AdConfigError("ads settings '" + text + "': an empty item");
        }
        const std::size_t eq = item.find('=');
        if (eq == std::string::npos)
            throw AdConfigError("ads setting '" + item + "': expected KEY=VALUE");
        const std::string key = item.substr(0, eq);
        // Everything after the first equals sign belongs to the value, so "fail=a=b" gives the
        // message "a=b".
        const std::string value = item.substr(eq + 1);
        if (key == "fill") {
            c.fill = number(key, value, 0.0, 1.0);
        } else if (key == "latency") {
            c.latency = number(key, value, 0.0, 60.0);
        } else if (key == "countdown") {
            c.countdown = number(key, value, 0.0, 60.0);
        } else if (key == "fail") {
            c.failMessage = value;
        } else if (key == "analytics") {
            if (value != "available" && value != "unavailable" && value != "error")
                throw AdConfigError("ads setting 'analytics': '" + value +
                                    "' is not one of available, unavailable, error");
            c.analytics = value;
        } else {
            throw AdConfigError("ads setting '" + key +
                                "' is unknown (valid: fill, latency, fail, countdown, analytics)");
        }
    }
    return c;
}

std::string AdConfig::describe() const {
    std::ostringstream out;
    out << "fill=" << fill << ",latency=" << latency << ",fail=" << failMessage
        << ",countdown=" << countdown << ",analytics=" << analytics;
    return out.str();
}

std::string AdConfig::problemWith(const std::string& text) {
    try {
        (void)parse(text);
        return {};
    } catch (const AdConfigError& e) {
        return e.what();
    }
}

}  // namespace velmora::engine
