/*
 * Resolves a dotted path to a value inside a state dump and tests that value against a script's
 * text. find walks the JSON one part at a time and returns either a pointer into it or a message
 * that explains the failure. matches picks the kind of comparison from the actual value and the
 * raw text, and leaves the general case to expectedValue and approxEqual.
 */
#include "runner/StateQuery.h"

#include <algorithm>
#include <cmath>

#include "runner/ScriptParser.h"

namespace velmora::headless {

using nlohmann::json;

namespace {

std::string kindOf(const json& j) {
    if (j.is_object()) return "an object";
    if (j.is_array()) return "a list of " + std::to_string(j.size());
    if (j.is_string()) return "a string";
    if (j.is_boolean()) return "a boolean";
    if (j.is_number()) return "a number";
    return "null";
}

std::string keyList(const json& object) {
    std::string out;
    std::size_t n = 0;
    for (auto it = object.begin(); it != object.end(); ++it) {
        // Stops after twelve names: with 13 keys the text lists 12 and ends in "... (13 keys)".
        if (n++ == 12) {
            out += ", ... (" + std::to_string(object.size()) + " keys)";
            break;
        }
        out += (out.empty() ? "" : ", ") + it.key();
    }
    return out.empty() ? "none" : out;
}

bool quoted(std::string_view text) {
    return text.size() >= 2 && text.front() == '"' && text.back() == '"';
}

}  // namespace

// The returned pointer leads into state, which must outlive it unchanged. An empty path gives the
// whole state.
StateQuery::Lookup StateQuery::find(const json& state, std::string_view path) {
    const json* node = &state;
    std::string walked;
    std::string_view rest = path;
    while (!rest.empty()) {
        const std::string here = walked.empty() ? "the state" : "'" + walked + "'";
        std::string_view part;
        if (node->is_object()) {
            std::size_t best = 0;
            const json* next = nullptr;
            for (auto it = node->begin(); it != node->end(); ++it) {
                const std::string& key = it.key();
                const bool fits =
                    rest == key || (rest.size() > key.size() && rest.substr(0, key.size()) == key &&
                                    rest[key.size()] == '.');
                // The longest fitting key wins, and a shorter one is not tried later if that
                // choice leads nowhere. With keys "A" and "A.B", path "A.B.x" looks for x under
                // "A.B" only. An empty key would consume no part of the path, so it is skipped.
                if (fits && key.size() >= best && !key.empty()) {
                    best = key.size();
                    next = &*it;
                }
            }
            if (!next) {
                const std::string_view first = rest.substr(0, rest.find('.'));
                return {nullptr, "no '" + std::string(first) + "' in " + here +
                                     " (keys: " + keyList(*node) + ")"};
            }
            part = rest.substr(0, best);
            node = next;
        } else if (node->is_array()) {
            part = rest.substr(0, rest.find('.'));
            const auto index = ScriptParser::toInteger(part);
            if (!index || *index < 0 || static_cast<std::size_t>(*index) >= node->size()) {
                // For two objects named Ball, the path positions.Ball.y ends here, and the message
                // proposes positions.Ball.0.y.
                std::string problem = here;
                problem += " is a list of " + std::to_string(node->size());
                problem += " values (objects that share this name): add an index 0 to ";
                problem += std::to_string(node->size() - 1);
                problem += ", as in " + walked;
                problem += ".0";
                if (!rest.empty()) problem.append(".").append(rest);
                return {nullptr, problem};
            }
            node = &(*node)[static_cast<std::size_t>(*index)];
        } else {
            return {nullptr,
                    here + " is " + kindOf(*node) + " and has no '" + std::string(rest) + "'"};
        }
        if (!walked.empty()) walked += '.';
        walked.append(part);
        rest.remove_prefix(part.size());
        if (!rest.empty()) rest.remove_prefix(1);  // the '.'
    }
    return {node, {}};
}

json StateQuery::expectedValue(std::string_view text) {
    // The last argument turns exceptions off: text that is not JSON comes back as discarded and is
    // kept as a string.
    json parsed = json::parse(text.begin(), text.end(), nullptr, false);
    if (parsed.is_discarded()) return std::string(text);
    return parsed;
}

bool StateQuery::approxEqual(const json& actual, const json& expected) {
    if (actual.is_number() && expected.is_number()) {
        const double a = actual.get<double>();
        const double e = expected.get<double>();
        // Expected 250 allows a difference of 0.025, expected 0.5 one of 0.0001. A NaN on either
        // side makes the comparison false.
        return std::fabs(a - e) <= kTolerance * std::max(1.0, std::fabs(e));
    }
    if (actual.is_object() && expected.is_object()) {
        if (actual.size() != expected.size()) return false;
        for (auto it = expected.begin(); it != expected.end(); ++it) {
            auto found = actual.find(it.key());
            if (found == actual.end() || !approxEqual(*found, *it)) return false;
        }
        return true;
    }
    if (actual.is_array() && expected.is_array()) {
        if (actual.size() != expected.size()) return false;
        for (std::size_t i = 0; i < actual.size(); ++i)
            if (!approxEqual(actual[i], expected[i])) return false;
        return true;
    }
    return actual == expected;
}

bool StateQuery::matches(const json& actual, std::string_view text) {
    // Unquoted text is compared before any parsing, so 1.0 matches the label "1.0" but not "1".
    // Quoted text is parsed first, which resolves its escapes.
    if (actual.is_string() && !quoted(text)) return actual.get<std::string>() == text;
    // The word is not JSON and would become a string, and approxEqual does not find NaN equal to
    // itself, so it is tested apart.
    if (text == "nan" && actual.is_number_float()) return std::isnan(actual.get<double>());
    return approxEqual(actual, expectedValue(text));
}

}  // namespace velmora::headless
