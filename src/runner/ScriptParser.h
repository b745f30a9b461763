#pragma once
// Reads a scenario script into commands, one command a line. Blank lines and lines whose
// first non-blank character is '#' are skipped (a '#' later in a line is part of it, so a
// string argument may hold one). Words are separated by spaces or tabs; a trailing
// carriage return is ignored. A line that cannot be read throws a ScriptError naming it.
//
// Object names: `press`, `tap` and `spawn` take the rest of the line as the name;
// `place` and `swipe` take everything before their trailing numbers; `call` takes the first
// word and splits it at its last '.', or a double-quoted name before the '.' when the name
// holds spaces (call "Shot Control".reset).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runner/ScriptCommand.h"

namespace velmora::headless {

class ScriptParser {
public:
    // Parses a whole script; throws ScriptError at the first line it cannot read.
    static std::vector<ScriptCommand> parse(std::string_view source);
    // Parses one line (without its line break); nullopt for a blank or comment line.
    static std::optional<ScriptCommand> parseLine(int line, std::string_view text);

    // Strict number reading: the whole text must be the number, no spaces or suffixes.
    static std::optional<std::int64_t> toInteger(std::string_view text);
    // A finite decimal number ("2", "-0.5", "1e-3"); "nan" and "inf" are refused.
    static std::optional<double> toNumber(std::string_view text);

    // The command words, for help and error messages.
    static const std::vector<std::string>& commandWords();

    // Limits a script's numbers must keep, so a typo cannot hang a run or overflow a count.
    static constexpr double kMaxWaitSeconds = 3600.0;       // an hour of game time
    static constexpr std::int64_t kMaxFrames = 10'000'000;  // about 46 hours at 60 per second
    static constexpr double kMaxSwipeSeconds = 60.0;
    static constexpr double kMaxSwipeLength = 10'000.0;    // screen pixels
    static constexpr double kMaxCoordinate = 1'000'000.0;  // touch pixels and world units
    static constexpr std::int64_t kMaxMemoryMB = 1'000'000;
    static constexpr std::int64_t kMaxSeed = 4'294'967'295;  // 2^32 - 1
};

}  // namespace velmora::headless
