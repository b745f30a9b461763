#pragma once
// Looks up a path in a state dump and compares what is there with an expected value, for
// the scenario command `expect PATH VALUE`.
//
// Path rule: the path is read from the left. At each JSON object, the key taken is the
// longest key that equals the rest of the path or is followed in it by a '.'; so object
// names and "Object.field" keys may hold dots (fields.GameManager.isPaused takes the key
// "GameManager.isPaused" of fields; positions.Ball.y takes "Ball", then "y"). At an array
// (a name shared by several objects) the next part is a 0-based index: positions.Ball.1.y.
//
// Value rule: VALUE is read as JSON when it parses (numbers, true, false, null, "quoted
// strings", objects, arrays), else as a bare string. Numbers match within
// kTolerance * max(1, |expected|); a bare `nan` matches a NaN number. A string in the state
// matches the VALUE's text as written when VALUE is not quoted (so `expect texts.score 10`
// compares the label with "10"). Objects and arrays match member by member.
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace velmora::headless {

class StateQuery {
public:
    static constexpr double kTolerance = 1e-4;

    struct Lookup {
        const nlohmann::json* value = nullptr;  // null when the path is not there
        std::string problem;                    // why not, when it is not
    };

    // The value at `path` in `state`, or why there is none.
    static Lookup find(const nlohmann::json& state, std::string_view path);
    // Whether `actual` matches the script's VALUE text.
    static bool matches(const nlohmann::json& actual, std::string_view expectedText);
    // The JSON an expected VALUE text stands for (a bare word becomes a string).
    static nlohmann::json expectedValue(std::string_view expectedText);
    // Numbers within the tolerance, everything else equal, recursively.
    static bool approxEqual(const nlohmann::json& actual, const nlohmann::json& expected);
};

}  // namespace velmora::headless
