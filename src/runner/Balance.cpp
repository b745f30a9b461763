#include "runner/Balance.h"

#include <algorithm>
#include <chrono>  // Required for: steady_clock, to report the run's own speed
#include <cstdio>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>

#include "game/GameManager.h"
#include "game/SavedProgress.h"
#include "platform/Engine.h"
#include "platform/prefs/Preferences.h"
#include "platform/ui/Slider.h"
#include "runner/Autoplay.h"
#include "runner/HeadlessSession.h"

namespace velmora::headless {

namespace {

// The stored skill level of a slider value, as the shop's step writes it (60: 2 ... 100: 6;
// 50, never raised, is 0).
int storedSkillLevel(int level) { return level == Balance::kLowestLevel ? 0 : level / 10 - 4; }

// Gives the player both skills at their levels as the shop would have sold them: the level
// and percent keys, which the per-frame skill display turns into the sliders the match reads
// (a slider set by hand is put back by the next refresh). Base levels stay unraised, so the
// sliders read the fresh career's 50. Then checks, after one frame, that the sliders took
// the levels. Empty when done, else what is wrong.
std::string setLevels(HeadlessSession& session, int movement, int power) {
    engine::Engine& engine = session.engine();
    GameManager* gm = engine.scene().findComponent<GameManager>();
    if (!gm) return "the match scene has no GameManager";
    engine::Slider* movementSlider = gm->movement.get();
    engine::Slider* powerSlider = gm->power.get();
    if (!movementSlider) return "GameManager.movement has no slider";
    if (!powerSlider) return "GameManager.power has no slider";
    engine::Preferences& prefs = engine.prefs();
    progress::write(prefs, progress::value_movement, storedSkillLevel(movement));
    progress::write(prefs, progress::movementPercent, static_cast<float>(movement));
    progress::write(prefs, progress::value_power, storedSkillLevel(power));
    progress::write(prefs, progress::powerPercent, static_cast<float>(power));
    session.frame();
    if (static_cast<int>(movementSlider->value()) != movement ||
        static_cast<int>(powerSlider->value()) != power)
        return "the skill sliders do not take the levels " + std::to_string(movement) + "/" +
               std::to_string(power) + " (they read " +
               std::to_string(static_cast<int>(movementSlider->value())) + "/" +
               std::to_string(static_cast<int>(powerSlider->value())) + ")";
    return {};
}

}  // namespace

Balance::Balance(HeadlessSession& session, BalanceOptions options, std::ostream& out)
    : session_(&session), options_(options), out_(&out) {}

int Balance::run() {
    AutoplayOptions botOptions;
    botOptions.matches = options_.matchesPerPair;
    botOptions.skill = options_.skill;
    botOptions.swipeShare = options_.swipeShare;
    botOptions.reactionMean = options_.reactionMean;
    botOptions.reactionSpread = options_.reactionSpread;
    botOptions.seed = options_.seed;
    botOptions.quiet = true;
    // The bot's own lines (a stuck rally) go to the table's output too.
    Autoplay bot(*session_, botOptions, *out_);
    if (std::string why = bot.prepare(); !why.empty()) {
        *out_ << "balance: " << why << std::endl;
        return 1;
    }

    *out_ << "balance: " << options_.matchesPerPair << " matches to " << Autoplay::kPointsToWin
          << " per level pair, skill " << options_.skill << ", swipe share " << options_.swipeShare
          << ", seed " << options_.seed << "\n"
          << Autoplay::reactionLine(botOptions) << "\n"
          << "movement  power  matches  player wins  win rate  mean rally s  shots per rally"
          << std::endl;

    // The run buys skills in the store it plays in: what the store held comes back after
    // (into the store of the engine running then: each pair restarts the program).
    const engine::Preferences& prefs = session_->engine().prefs();
    const int movementLevel = progress::read(prefs, progress::value_movement);
    const float movementPercent = progress::read(prefs, progress::movementPercent);
    const int powerLevel = progress::read(prefs, progress::value_power);
    const float powerPercent = progress::read(prefs, progress::powerPercent);
    struct Restore {
        std::function<void()> run;
        ~Restore() { run(); }
    } restore{[&] {
        engine::Preferences& now = session_->engine().prefs();
        progress::write(now, progress::value_movement, movementLevel);
        progress::write(now, progress::movementPercent, movementPercent);
        progress::write(now, progress::value_power, powerLevel);
        progress::write(now, progress::powerPercent, powerPercent);
    }};

    cells_.clear();
    const auto wallStart = std::chrono::steady_clock::now();
    double simulated = 0.0;
    int failures = 0;
    for (int movement = kLowestLevel; movement <= kHighestLevel; movement += kLevelStep)
        for (int power = kLowestLevel; power <= kHighestLevel; power += kLevelStep) {
            Cell cell;
            cell.movement = movement;
            cell.power = power;
            // Same seeds, same start: the program started afresh (a new engine from frame 0,
            // class-wide fields and services at their start), so pairs the game treats alike
            // play the very same matches.
            session_->restart();
            if (std::string why = bot.prepare(); !why.empty()) {
                *out_ << "balance: " << why << std::endl;
                return 1;
            }
            bot.reseed(options_.seed);
            for (int m = 0; m < options_.matchesPerPair; ++m) {
                if (std::string why = setLevels(*session_, movement, power); !why.empty()) {
                    *out_ << "balance: " << why << std::endl;
                    return 1;
                }
                const Autoplay::MatchResult r = bot.playMatch();
                simulated += r.simulatedSeconds;
                if (!r.error.empty() || r.stuck) {
                    *out_ << "balance: movement " << movement << ", power " << power << ": match "
                          << m + 1 << " " << (r.error.empty() ? std::string("stopped") : r.error)
                          << std::endl;
                    ++failures;
                    if (!r.error.empty()) return 1;
                    continue;
                }
                ++cell.matches;
                if (r.playerWon()) ++cell.playerWins;
                cell.rallies += r.rallies;
                cell.shots += r.shots;
                cell.rallySeconds += r.rallySeconds;
                cell.matchSeconds += r.simulatedSeconds;
                cell.longestRally = std::max(cell.longestRally, r.longestRally);
            }
            cells_.push_back(cell);
            char line[160];
            std::snprintf(line, sizeof line, "%8d  %5d  %7d  %11d  %7.1f%%  %12.2f  %15.2f",
                          cell.movement, cell.power, cell.matches, cell.playerWins,
                          cell.winRate() * 100.0, cell.meanRallySeconds(), cell.shotsPerRally());
            *out_ << line << std::endl;
        }

    printGrid();
    printLengths();
    const double real =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    int matches = 0;
    for (const Cell& c : cells_) matches += c.matches;
    char line[200];
    std::snprintf(line, sizeof line,
                  "balance: %d matches, %.1f simulated s in %.1f real s (%.0f simulated s per "
                  "real s)",
                  matches, simulated, real, real > 0 ? simulated / real : 0.0);
    *out_ << line << std::endl;
    return failures > 0 ? 1 : 0;
}

void Balance::printLengths() const {
    *out_ << "movement  power  mean match s  longest rally (shots)\n";
    int longest = 0;
    double seconds = 0.0;
    int matches = 0;
    char line[120];
    for (const Cell& c : cells_) {
        std::snprintf(line, sizeof line, "%8d  %5d  %12.1f  %21d\n", c.movement, c.power,
                      c.meanMatchSeconds(), c.longestRally);
        *out_ << line;
        longest = std::max(longest, c.longestRally);
        seconds += c.matchSeconds;
        matches += c.matches;
    }
    std::snprintf(line, sizeof line, "all pairs: mean match %.1f s, longest rally %d shots",
                  matches > 0 ? seconds / matches : 0.0, longest);
    *out_ << line << std::endl;
}

void Balance::printGrid() const {
    std::ostringstream grid;
    grid << "player's win rate, movement down, power across:\n"
         << "movement";
    char cell[32];
    for (int power = kLowestLevel; power <= kHighestLevel; power += kLevelStep) {
        std::snprintf(cell, sizeof cell, "  %6d", power);
        grid << cell;
    }
    for (std::size_t i = 0; i < cells_.size(); ++i) {
        const Cell& c = cells_[i];
        if (c.power == kLowestLevel) {
            std::snprintf(cell, sizeof cell, "\n%8d", c.movement);
            grid << cell;
        }
        std::snprintf(cell, sizeof cell, "  %5.0f%%", c.winRate() * 100.0);
        grid << cell;
    }
    *out_ << grid.str() << std::endl;
}

}  // namespace velmora::headless
