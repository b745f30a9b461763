#pragma once
// Fits the court's target-pair factors by simulation. The launch formula ignores the
// shuttle's drag, so each pair of court points (a player-half point j, where the player
// stands, and the player's target i on the other half) needs a factor that makes the
// flight land on its point. This tool flies every pair in the engine's physics world with
// the court's floor, net, drag and gravity at the fixed 0.02 s step, both ways (the player
// from j toward i, the opponent from i toward j, since one factor serves both), with the
// shuttle starting on the striker's hit point as in play, and searches the factor that
// lands it on the target point. velmora-headless calibrate [--write] runs it.
#include <algorithm>  // Required for: std::max
#include <iosfwd>
#include <string>
#include <vector>

#include "platform/Math.h"
#include "scenes/CourtConfig.h"

namespace velmora {

struct CalibrationOptions {
    bool fit = true;         // search new factors; false only measures the file's
    float minFactor = 0.2f;  // search range
    float maxFactor = 6.0f;
    float tolerance = 0.002f;  // metres along the shot at which the search stops
    int maxIterations = 60;
    float maxFlightSeconds = 12.0f;
};

// One simulated stroke.
struct ShotFlight {
    engine::Vec3 start{};    // the hit point the shuttle left from
    engine::Vec3 landing{};  // first touch of the floor
    bool landed = false;     // false: still flying after maxFlightSeconds
    bool hitNet = false;
    float netClearance = 0.0f;  // centre height above the net's top where it crossed z = 0
    float flightSeconds = 0.0f;
    float apex = 0.0f;        // highest centre height above the floor's top, metres
    float error = 0.0f;       // landing distance from the target on the floor plan, metres
    float alongError = 0.0f;  // the same along the shot: + long, - short
};

struct PairCalibration {
    int j = 0;                  // opponent's target index (player's half)
    int i = 0;                  // player's target index (opponent's half)
    float fileFactor = 1.0f;    // the factor the court file holds
    float fileError = 0.0f;     // worse landing error of both directions with it, metres
    float factor = 1.0f;        // the calibrated factor (the file's when not fitting)
    bool bracketed = true;      // false: no factor in the search range reaches the point
    ShotFlight playerShot{};    // player standing on j, toward i, with `factor`
    ShotFlight opponentShot{};  // opponent standing on i, toward j, with `factor`
    float error() const { return std::max(playerShot.error, opponentShot.error); }
};

struct CalibrationReport {
    std::vector<PairCalibration> pairs;  // by j, then i
    int playerTargetCount = 0;
    int opponentTargetCount = 0;
    float drag = 0.0f;

    // Landing errors (metres) over every pair and both directions, calibrated factors.
    float maxError() const;
    float meanError() const;
    // The same with the factors the file held.
    float maxFileError() const;
    float meanFileError() const;
    // Lowest clearance over the net of any calibrated shot (negative: one hit the net).
    float minNetClearance() const;
    // Lowest and highest apex above the floor of any calibrated shot, metres.
    float minApex() const;
    float maxApex() const;
    // Nearest and farthest landing from the net of any calibrated shot, metres.
    float minNetDistance() const;
    float maxNetDistance() const;
    // Pairs whose search found no factor.
    int unbracketedCount() const;
    const PairCalibration* pair(int j, int i) const;

    // Max and mean landing errors before and after, and with `perPair` one line per pair.
    std::string summary(bool perPair = false) const;
};

// Simulates one stroke as the game makes it: the striker on its stand point at striker
// height, the shuttle on its hit point, velocity = launch formula toward the target times
// `factor`. `byPlayer` picks the player's stand j and target i, else the opponent's.
ShotFlight simulateShot(const CourtConfig& config, bool byPlayer, int j, int i, float factor,
                        float maxFlightSeconds = 12.0f);

// Flies every pair and fits its factor.
CalibrationReport calibrateTargets(const CourtConfig& config);
CalibrationReport calibrateTargets(const CourtConfig& config, const CalibrationOptions& options);

// Writes the report's factors into the court file at `path` (every other value and the
// order of the fields stay); false, with a logged line, when the file cannot be read,
// does not match the report or cannot be written.
bool writeCalibratedFactors(const std::string& path, const CalibrationReport& report);

// The command-line verb: calibrates the build's court file, prints the summary with one
// line per pair to `out`, and writes the factors back when `write`. Returns the exit
// status: 0; 1 when a pair found no factor or the write failed; 2 when the court file is
// refused (the reason on stderr).
int calibrateTargets(bool write, std::ostream& out);

}  // namespace velmora
