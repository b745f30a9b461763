#pragma once
// The designer's balance table: the autoplay bot plays a number of matches for every pair
// of the player's movement and power levels (the skill sliders GameManager.movement and
// GameManager.power, 50 to 100 in steps of 10) and the player's win rate and mean rally
// length are printed for each pair, one row a pair, then as a grid of win rates.
//
// Every pair restarts the session's program (a new engine from frame 0, class-wide fields
// and services at their start) and the run's seed, so a pair's row is the same whatever
// pairs come before it, and pairs the game treats alike (power 60 to 100; movement 90 and
// 100) give the very same row: a skill step's change is its own effect, not the noise of
// other draws. Only the preference store carries over. Before each match the two skills are
// stored as bought in the shop (level and percent keys), so the per-frame refresh puts the
// sliders at the pair's levels. A second table gives each pair's mean match length in game
// time and its longest rally.
#include <cstdint>
#include <iosfwd>
#include <vector>

namespace velmora::headless {

class HeadlessSession;

struct BalanceOptions {
    int matchesPerPair = 10;
    double skill = 0.95;
    double swipeShare = 0.5;
    double reactionMean = 0.4;  // the bot's reaction, seconds (see AutoplayOptions)
    double reactionSpread = 0.2;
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
        double matchSeconds = 0.0;  // game seconds, summed over the matches
        int longestRally = 0;       // shots
        double winRate() const {
            return matches > 0 ? static_cast<double>(playerWins) / matches : 0.0;
        }
        double meanRallySeconds() const { return rallies > 0 ? rallySeconds / rallies : 0.0; }
        double meanMatchSeconds() const { return matches > 0 ? matchSeconds / matches : 0.0; }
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

private:
    void printGrid() const;
    // Each pair's mean match length and longest rally, and the lot's.
    void printLengths() const;

    HeadlessSession* session_ = nullptr;
    BalanceOptions options_;
    std::ostream* out_ = nullptr;
    std::vector<Cell> cells_;
};

}  // namespace velmora::headless
