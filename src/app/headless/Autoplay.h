#pragma once
// Plays whole matches of the match scene with a bot in the player's place, as fast as the
// engine runs, and reports each rally and a summary.
//
// The bot plays like a thumb on the shot buttons: each frame, when the shot window is open
// (ShotTimeActivator.readyToShot), it is the player's turn (Player.myTurn) and the rally
// gate is open (GameManager.isPaused false), it calls the player's `shoot` with a random
// direction ("left", "straight", "right"). It decides once per incoming shuttle whether it
// returns it, with probability `skill`; a serve is always taken. Everything is found by
// name through the operation tables and exposed fields, read through direct pointers.
// A match ends when a score reaches 10; the next starts with GameManager.restart_button.
//
// Shots in a rally: the player's accepted shots plus the opponent's hits (increments of
// Opponent.checkTrigValue).
#include <cstdint>
#include <iosfwd>
#include <string>

namespace velmora::headless {

class HeadlessSession;

struct AutoplayOptions {
    int matches = 1;
    double skill = 0.95;
    std::uint64_t seed = 1;
    bool quiet = false;  // no rally lines, only match lines and the summary
};

class Autoplay {
public:
    static constexpr const char* kMatchScene = "ZadUdevev";
    static constexpr int kPointsToWin = 10;
    // A rally without a point for this long (seconds of 60 frames) counts as stuck.
    static constexpr double kStuckRallySeconds = 300.0;

    struct Summary {
        int matches = 0;
        int playerWins = 0;
        int rallies = 0;
        long shots = 0;
        double rallySeconds = 0.0;      // game seconds spent in rallies, summed
        double simulatedSeconds = 0.0;  // game seconds run in all
        double realSeconds = 0.0;       // wall-clock seconds the run took
        bool stuck = false;
    };

    Autoplay(HeadlessSession& session, AutoplayOptions options, std::ostream& out);

    // Plays the matches; returns the exit code (0, or 1 when a rally got stuck or the
    // match scene lacks what the bot needs).
    int run();
    const Summary& summary() const { return summary_; }

private:
    int runBareEngine();

    HeadlessSession* session_ = nullptr;
    AutoplayOptions options_;
    std::ostream* out_ = nullptr;
    Summary summary_{};
};

}  // namespace velmora::headless
