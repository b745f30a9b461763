#pragma once
// The designer's balance table: the autoplay bot plays a number of matches for every pair
// of the player's movement and power levels (the skill sliders GameManager.movement and
// GameManager.power, 50 to 100 in steps of 10) and the player's win rate and mean rally
// length are printed for each pair, one row a pair, then as a grid of win rates.
//
// Each pair starts from its own seed (made from the run's seed and the two levels), so a
// pair's row is the same whatever pairs come before it. One session runs every match:
// the sliders are set before each match's restart.
#include <cstdint>
#include <iosfwd>
#include <vector>

namespace velmora::headless {

class HeadlessSession;

struct BalanceOptions {
    int matchesPerPair = 10;
    double skill = 0.95;
    double swipeShare = 0.5;
    std::uint64_t seed = 1;
};

class Balance {
public:
    static constexpr int kLowestLevel = 50;
    static constexpr int kHighestLevel = 100;
    static constexpr int kLevelStep = 10;

    // One (movement, power) pair's matches.
    struct Cell {
        int movement = 0;
        int power = 0;
        int matches = 0;
        int playerWins = 0;
        int rallies = 0;
        long shots = 0;
        double rallySeconds = 0.0;  // game seconds, summed over the rallies
        double winRate() const {
            return matches > 0 ? static_cast<double>(playerWins) / matches : 0.0;
        }
        double meanRallySeconds() const { return rallies > 0 ? rallySeconds / rallies : 0.0; }
        double shotsPerRally() const {
            return rallies > 0 ? static_cast<double>(shots) / rallies : 0.0;
        }
    };

    Balance(HeadlessSession& session, BalanceOptions options, std::ostream& out);

    // Plays every pair and prints the table; returns the exit code (0, or 1 when the match
    // scene lacks what the bot or the sliders need, or a rally got stuck).
    int run();
    // The pairs played, movement-major.
    const std::vector<Cell>& cells() const { return cells_; }

    // The seed a pair's matches start from.
    static std::uint64_t pairSeed(std::uint64_t seed, int movement, int power);

private:
    void printGrid() const;

    HeadlessSession* session_ = nullptr;
    BalanceOptions options_;
    std::ostream* out_ = nullptr;
    std::vector<Cell> cells_;
};

}  // namespace velmora::headless
