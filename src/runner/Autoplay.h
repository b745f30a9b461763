#pragma once
// Plays whole matches of the match scene with a bot in the player's place, as fast as the
// engine runs, and reports each rally and a summary.
//
// The bot plays like a thumb: each frame, when the shot window is open
// (ShotTimeActivator.readyToShot), it is the player's turn (Player.myTurn) and the rally
// gate is open (GameManager.isPaused false), it decides once per incoming shuttle whether
// it returns it (probability `skill`; a serve is always taken), when (a reaction delay drawn
// per shot, counted from the first frame it sees the window open; when the window closes
// before the delay is over the shuttle is missed) and how: with probability
// `swipeShare` it swipes the draggable shot control "shootBtn" through the real touch path
// (touches queued on engine::Input at the control's screen centre; the gesture layer, the
// control's release and Player.shootq do the rest), otherwise it presses a shot button by
// calling the player's `shoot` with "left", "straight" or "right". A swipe's angle is drawn
// inside one of the three bands the player's swipe shot reads (left 0..80 degrees,
// straight above 80 up to 100, right above 100 up to 180). A refused shot is tried again,
// up to kAttemptsPerShuttle times per incoming shuttle.
//
// A match starts from the match screen: when the menus are up the bot goes through them
// as a player would (the main menu's Play, then the friendly match button of the mode
// selection), then GameManager.restart_button starts the match, and ends when a score
// reaches 10. Everything is found by name through the operation tables, exposed fields
// and scene names, and read through direct pointers.
//
// Shots in a rally: the player's accepted shots plus the opponent's hits (increments of
// Opponent.checkTrigValue).
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>

#include "platform/Random.h"

namespace velmora::headless {

class HeadlessSession;

struct AutoplayOptions {
    int matches = 1;
    double skill = 0.95;
    // Chance, per shot, that the bot swipes the shot control instead of pressing a button.
    double swipeShare = 0.5;
    // The thumb's reaction, seconds after the shot window opens for an incoming shuttle:
    // drawn per shot, uniformly within reactionMean +- reactionSpread (never below 0). When
    // the window closes first, the shuttle is missed.
    double reactionMean = 0.4;
    double reactionSpread = 0.2;
    std::uint64_t seed = 1;
    bool quiet = false;  // no rally lines, only match lines and the summary
};

class Autoplay {
public:
    static constexpr const char* kMatchScene = "ZadUdevev";
    static constexpr int kPointsToWin = 10;
    // A rally without a point for this long (seconds of 60 frames) counts as stuck.
    static constexpr double kStuckRallySeconds = 300.0;
    // Tries per incoming shuttle when the game refuses the shot.
    static constexpr int kAttemptsPerShuttle = 3;
    // The bot's swipe: a flick well past the gesture layer's 50 px swipe threshold, drawn
    // over kSwipeMoveFrames frames between the touch's down and up frames.
    static constexpr float kSwipeLengthPixels = 150.0f;
    static constexpr int kSwipeMoveFrames = 2;
    // Kept between a drawn angle and its band's edges, degrees, so the angle the gesture
    // layer measures back from pixel positions falls in the band meant.
    static constexpr float kBandMarginDegrees = 2.0f;

    // One match, as playMatch reports it.
    struct MatchResult {
        int playerScore = 0;
        int opponentScore = 0;
        int rallies = 0;
        long shots = 0;             // both sides' shots in all rallies
        double rallySeconds = 0.0;  // game seconds spent in rallies, summed
        double simulatedSeconds = 0.0;
        long buttonShots = 0;    // the player's accepted shots by button
        long swipeShots = 0;     // the player's accepted shots by swipe
        long refusedSwipes = 0;  // swipes released without a shot
        int longestRally = 0;    // shots of the match's longest rally
        bool stuck = false;
        std::string error;  // the scene lost what the bot needs
        bool playerWon() const { return playerScore >= kPointsToWin; }
    };

    struct Summary {
        int matches = 0;
        int playerWins = 0;
        int rallies = 0;
        long shots = 0;
        double rallySeconds = 0.0;      // game seconds spent in rallies, summed
        double simulatedSeconds = 0.0;  // game seconds run in all
        double realSeconds = 0.0;       // wall-clock seconds the run took
        long buttonShots = 0;
        long swipeShots = 0;
        long refusedSwipes = 0;
        int longestRally = 0;  // shots
        bool stuck = false;
    };

    Autoplay(HeadlessSession& session, AutoplayOptions options, std::ostream& out);
    ~Autoplay();
    Autoplay(const Autoplay&) = delete;
    Autoplay& operator=(const Autoplay&) = delete;

    // Plays the matches; returns the exit code (0, or 1 when a rally got stuck or the
    // match scene lacks what the bot needs).
    int run();
    const Summary& summary() const { return summary_; }

    // The pieces run() is made of, for other drivers (the balance table, the benchmark).
    // Loads the match scene when needed and finds what the bot needs; empty when ready,
    // else what is missing.
    std::string prepare();
    // Plays one match to kPointsToWin from the match screen's restart; prepare() first.
    // Rally lines go to the output unless quiet.
    MatchResult playMatch();
    // Restarts the bot's own draws and the game's random source from `seed`.
    void reseed(std::uint64_t seed);
    // Sets the options used from the next match on (seed aside: see reseed).
    void setOptions(const AutoplayOptions& options) { options_ = options; }
    // The line that says how the bot reacts, as the verbs print it under their first line.
    static std::string reactionLine(const AutoplayOptions& options);

private:
    // Notes in the session's record what the bot does to the game directly, as the script
    // line that does the same, or a click of a button by name.
    void note(const std::string& scriptLine) const;
    void noteClick(const std::string& button) const;

    struct Bindings;
    // Brings the match screen up through the menus; empty when it is up, else why not.
    std::string showMatchScreen();
    // Empty when a touch at the shot control's centre reaches it, else why not.
    std::string whyNoSwipe() const;
    // Queues a swipe on the shot control at `angleDeg`; the number of frames it takes.
    int queueSwipe(float angleDeg);
    // A swipe angle inside the band of `direction` (0 left, 1 straight, 2 right).
    float drawSwipeAngle(int direction);
    // The thumb's reaction for one shot, seconds.
    double drawReaction();

    HeadlessSession* session_ = nullptr;
    AutoplayOptions options_;
    std::ostream* out_ = nullptr;
    std::unique_ptr<Bindings> bind_;
    engine::Random botRandom_;
    int rallyNumber_ = 0;  // rallies played in all, for the rally lines
    Summary summary_{};
};

}  // namespace velmora::headless
