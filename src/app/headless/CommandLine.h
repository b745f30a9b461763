#pragma once
// The command line of velmora-headless: a verb and its options, read with CLI11 (one
// subcommand per verb, help generated from the same table). Parsing never exits; it
// returns what was asked for, the help to print, or the reason the line cannot be read.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace velmora::headless {

enum class Command { Help, Script, Autoplay, Balance, Calibrate, Replay };

struct CommandLineOptions {
    Command command = Command::Help;
    std::string scriptFile;       // script FILE
    std::uint64_t seed = 1;       // --seed N
    std::optional<int> memoryMB;  // --memory-mb N
    std::string prefsPath;        // --prefs PATH (empty: the user's data folder)
    bool echoLog = false;         // --log: log lines to stderr
    bool noGame = false;          // --no-game: a bare engine
    bool boot = false;            // script, autoplay --boot: start at the start-up scene
    std::string ads;              // --ads SETTINGS: the local test networks
    int matches = 1;              // autoplay --matches N (balance: per level pair)
    double skill = 0.95;          // autoplay, balance --skill 0..1
    double swipeShare = 0.5;      // autoplay, balance --swipe-share 0..1
    double reactionMean = 0.4;    // autoplay, balance --reaction S (seconds)
    double reactionSpread = 0.2;  // autoplay, balance --reaction-spread S (seconds)
    bool quiet = false;           // autoplay --quiet: summary only
    bool write = false;           // calibrate --write
    std::string recordFile;       // script, autoplay --record OUT: write the run's record
    std::string replayFile;       // replay FILE
    bool force = false;           // replay --force: a record of other tuning data too
};

class CommandLine {
public:
    // balance: matches per level pair when --matches is not given.
    static constexpr int kBalanceMatches = 10;

    struct Result {
        CommandLineOptions options;
        std::string error;  // empty when the line was read
        std::string help;   // with Command::Help: the program's or the verb's help
    };

    // Reads the arguments after the program name. No arguments, `help`, `--help` or `-h`
    // ask for the program's help; `VERB --help` for the verb's.
    static Result parse(const std::vector<std::string>& args);
};

}  // namespace velmora::headless
