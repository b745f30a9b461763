#pragma once
// The command line of velmora-headless: a verb and its options. Parsing never exits; it
// returns what was asked for or the reason it cannot be read.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace velmora::headless {

enum class Command { Help, Script, Autoplay, Balance, Calibrate };

struct CommandLineOptions {
    Command command = Command::Help;
    std::string scriptFile;       // script FILE
    std::uint64_t seed = 1;       // --seed N
    std::optional<int> memoryMB;  // --memory-mb N
    std::string prefsPath;        // --prefs PATH (empty: the user's data folder)
    bool echoLog = false;         // --log: log lines to stderr
    bool noGame = false;          // --no-game: a bare engine
    int matches = 1;              // autoplay --matches N (balance: per level pair)
    double skill = 0.95;          // autoplay, balance --skill 0..1
    double swipeShare = 0.5;      // autoplay, balance --swipe-share 0..1
    bool quiet = false;           // autoplay --quiet: summary only
    bool write = false;           // calibrate --write
};

class CommandLine {
public:
    // balance: matches per level pair when --matches is not given.
    static constexpr int kBalanceMatches = 10;

    struct Result {
        CommandLineOptions options;
        std::string error;  // empty when the line was read
    };

    // Reads the arguments after the program name.
    static Result parse(const std::vector<std::string>& args);
    // The text of --help.
    static std::string helpText();
};

}  // namespace velmora::headless
