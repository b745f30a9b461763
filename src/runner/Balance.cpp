#include "runner/Balance.h"

#include <chrono>  // Required for: steady_clock, to report the run's own speed
#include <cstdio>
#include <ostream>
#include <sstream>
#include <string>

#include "game/GameManager.h"
#include "platform/Engine.h"
#include "platform/ui/Slider.h"
#include "runner/Autoplay.h"
#include "runner/HeadlessSession.h"

namespace velmora::headless {

namespace {

// Puts both skill sliders at their levels, as the player moving them would (the match reads
// them at the moment of use). Empty when done, else which slider is missing.
std::string setLevels(engine::Engine& engine, int movement, int power) {
    GameManager* gm = engine.scene().findComponent<GameManager>();
    if (!gm) return "the match scene has no GameManager";
    engine::Slider* movementSlider = gm->movement.get();
    engine::Slider* powerSlider = gm->power.get();
    if (!movementSlider) return "GameManager.movement has no slider";
    if (!powerSlider) return "GameManager.power has no slider";
    movementSlider->setValue(static_cast<float>(movement));
    powerSlider->setValue(static_cast<float>(power));
    if (static_cast<int>(movementSlider->value()) != movement ||
        static_cast<int>(powerSlider->value()) != power)
        return "the skill sliders do not take the levels " + std::to_string(movement) + "/" +
               std::to_string(power);
    return {};
}

}  // namespace

Balance::Balance(HeadlessSession& session, BalanceOptions options, std::ostream& out)
    : session_(&session), options_(options), out_(&out) {}

std::uint64_t Balance::pairSeed(std::uint64_t seed, int movement, int power) {
    return seed * 1'000'003ull + static_cast<std::uint64_t>(movement) * 1'009ull +
           static_cast<std::uint64_t>(power);
}

int Balance::run() {
    engine::Engine& engine = session_->engine();
    AutoplayOptions botOptions;
    botOptions.matches = options_.matchesPerPair;
    botOptions.skill = options_.skill;
    botOptions.swipeShare = options_.swipeShare;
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
          << "movement  power  matches  player wins  win rate  mean rally s  shots per rally"
          << std::endl;

    cells_.clear();
    const auto wallStart = std::chrono::steady_clock::now();
    double simulated = 0.0;
    int failures = 0;
    for (int movement = kLowestLevel; movement <= kHighestLevel; movement += kLevelStep)
        for (int power = kLowestLevel; power <= kHighestLevel; power += kLevelStep) {
            Cell cell;
            cell.movement = movement;
            cell.power = power;
            bot.reseed(pairSeed(options_.seed, movement, power));
            for (int m = 0; m < options_.matchesPerPair; ++m) {
                if (std::string why = setLevels(engine, movement, power); !why.empty()) {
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
            }
            cells_.push_back(cell);
            char line[160];
            std::snprintf(line, sizeof line, "%8d  %5d  %7d  %11d  %7.1f%%  %12.2f  %15.2f",
                          cell.movement, cell.power, cell.matches, cell.playerWins,
                          cell.winRate() * 100.0, cell.meanRallySeconds(), cell.shotsPerRally());
            *out_ << line << std::endl;
        }

    printGrid();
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
