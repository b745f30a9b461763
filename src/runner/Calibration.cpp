// Target-pair calibration: every stroke is flown in the engine's own physics world (the
// same integration, drag and contacts as a match), so a factor found here lands the same
// way in play.
#include "runner/Calibration.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>

#include "match/Badminton.h"
#include "match/Ballistics.h"
#include "platform/Log.h"
#include "platform/physics/PhysicsWorld.h"

namespace velmora {

using engine::Quat;
using engine::Vec3;

namespace {

// The engine's fixed physics step.
constexpr float kStep = 0.02f;

// The court's solids (floor and net) in a physics world, and one stroke flown in it.
class ShotRange {
public:
    // The range keeps a reference to the config, so the config must outlive it. Floor and net
    // become static shapes once; their handles are kept because fly() tells a landing from a net
    // touch by comparing them with each contact's other shape.
    explicit ShotRange(const CourtConfig& config) : config_(config) {
        const OrientedBox floor = config.floorCollider();
        floor_ = addStatic(floor);
        for (const OrientedBox& slab : config.netColliders()) net_.push_back(addStatic(slab));

        engine::BodyDef body;
        body.mass = config.shuttle.mass;
        body.drag = config.shuttle.drag;
        body.angularDrag = config.shuttle.angularDrag;
        // Kinematic from the start, so the shuttle stays parked until fly() releases it.
        body.isKinematic = true;
        shuttle_ = world_.createBody(body);
        engine::ShapeDef sphere;
        sphere.type = engine::ShapeType::Sphere;
        sphere.radius = config.shuttle.radius;
        sphere.bounciness = config.shuttle.bounciness;
        sphere.friction = config.shuttle.friction;
        world_.createShape(sphere, shuttle_);
    }

    // Flies one stroke from striking point to floor and measures it. The flight ends at the first
    // floor contact, on leaving the hall's length or width, or when maxSeconds runs out; a net
    // touch is recorded but does not end it.
    ShotFlight fly(Vec3 standPoint, Quat facing, const CourtConfig::Striker& striker, Vec3 target,
                   float factor, float maxSeconds) {
        ShotFlight out;
        // The stand point gives x and z only; the height is the striker's fixed one, whatever y
        // the target position carries.
        const Vec3 stand{standPoint.x, Badminton::kStrikerHeight, standPoint.z};
        out.start = stand + facing.rotate(striker.hitPoint);
        // The launch is solved from the stand, not from out.start where the shuttle really begins,
        // and takes no drag as input. The factor then scales the whole vector, so it changes the
        // speed and leaves the elevation as it was.
        const Vec3 launch =
            ballisticVelocity(stand, target, striker.shootAngle, world_.gravity().length()) *
            factor;

        // One body for every flight: a world never reuses handles and walks the dead
        // ones too, so a fresh body per flight would slow every later step.
        world_.setKinematic(shuttle_, false);
        // Position, rotation, spin and velocity are all set anew, since the body still carries the
        // end state of the flight before.
        world_.setPosition(shuttle_, out.start);
        world_.setRotation(shuttle_, Quat::identity());
        world_.setAngularVelocity(shuttle_, Vec3{});
        // A target the solver cannot reach may give a velocity that is not finite; the shuttle
        // then starts at rest and just drops, which keeps NaN out of the shared world.
        world_.setVelocity(shuttle_, isFiniteVelocity(launch) ? launch : Vec3{});
        const engine::BodyId id = shuttle_;

        // Infinity means the net plane has not been crossed yet. Each crossing can only lower it,
        // so a shuttle that bounces back over keeps its lowest clearance.
        out.netClearance = std::numeric_limits<float>::infinity();
        Vec3 previous = out.start;
        const int maxSteps = static_cast<int>(maxSeconds / kStep);
        bool leftHall = false;
        for (int n = 1; n <= maxSteps && !out.landed && !leftHall; ++n) {
            world_.step(kStep);
            const Vec3 now = world_.position(id);
            // Past the walls (the range has none) it can only be far too long.
            leftHall = std::abs(now.x) > config_.hall.width * 0.5f ||
                       std::abs(now.z) > config_.hall.length * 0.5f;
            // The net stands in the plane z = 0, and z = 0 itself counts as the positive side.
            // Differing sides also mean the two z values differ, so the division below never has a
            // zero divisor.
            if ((previous.z < 0.0f) != (now.z < 0.0f)) {
                // Share of the step at which the plane is crossed: from z -0.1 to 0.3 it is -0.1 /
                // -0.4 = 0.25, so the crossing point lies a quarter of the way along.
                const float s = previous.z / (previous.z - now.z);
                const Vec3 cross = previous + (now - previous) * s;
                out.netClearance = std::min(out.netClearance, cross.y - config_.netTopAt(cross.x));
            }
            previous = now;
            // Sampled at the ends of steps, so the true peak between two samples can be slightly
            // higher.
            out.apex = std::max(out.apex, now.y - config_.floorHeight);
            // Contacts are read even in the step that leaves the hall, so a landing in that step
            // still counts as a landing.
            for (const engine::ContactEvent& e : world_.contactEvents()) {
                // Begin events alone matter: a contact that goes on would report the same touch
                // again.
                if (e.kind != engine::ContactEventKind::Begin) continue;
                if (e.other == floor_) {
                    out.landed = true;
                    out.landing = e.point;
                    // The event's time is taken as a fraction of the current step, after n - 1
                    // full ones: a touch halfway through step 46 gives 45.5 * 0.02 = 0.91 s.
                    out.flightSeconds = (static_cast<float>(n - 1) + e.time) * kStep;
                    break;
                }
                for (const engine::ShapeId s : net_)
                    if (e.other == s) out.hitNet = true;
            }
        }
        // Without a floor contact the last position stands in for the landing, so the errors below
        // still have a point to measure from.
        if (!out.landed) out.landing = world_.position(id);
        // Parked until the next flight (a kinematic body is never integrated).
        world_.setKinematic(shuttle_, true);

        // A net touch must read as a negative clearance even if the interpolated crossing lay
        // above the tape, or if the shuttle fell back and never crossed.
        if (out.hitNet) out.netClearance = std::min(out.netClearance, -config_.shuttle.radius);
        // Never crossed and never touched the net: the lowest float makes this shot the worst in
        // any minimum, where infinity would have made it the best.
        if (!std::isfinite(out.netClearance))
            out.netClearance = std::numeric_limits<float>::lowest();
        const float dx = out.landing.x - target.x;
        const float dz = out.landing.z - target.z;
        // Plain horizontal distance, without direction; alongError below carries the sign that the
        // factor search needs.
        out.error = std::sqrt(dx * dx + dz * dz);
        const Vec3 along = Vec3{target.x - stand.x, 0.0f, target.z - stand.z}.normalized();
        // The miss projected on the shot's direction: positive is long, negative is short. From z
        // -4 to a target at z 4, a landing at z 4.5 gives +0.5 and one at 3.5 gives -0.5. A
        // sideways miss does not count here.
        out.alongError = dx * along.x + dz * along.z;
        // Not down yet: counted as long by at least as far as it got past the target.
        if (!out.landed) out.alongError = std::max(out.alongError, 0.0f) + config_.hall.length;
        return out;
    }

private:
    // Makes a box with no body attached, which nothing moves. Shapes take half extents while the
    // court gives full sizes, hence the 0.5.
    engine::ShapeId addStatic(const OrientedBox& box) {
        engine::ShapeDef def;
        def.type = engine::ShapeType::Box;
        def.position = box.centre;
        def.rotation = box.rotation;
        def.halfExtents = box.size * 0.5f;
        return world_.createShape(def);
    }

    const CourtConfig& config_;
    engine::PhysicsWorld world_;
    engine::ShapeId floor_{};
    std::vector<engine::ShapeId> net_;
    engine::BodyId shuttle_{};
};

ShotFlight flyPair(ShotRange& range, const CourtConfig& c, bool byPlayer, int j, int i,
                   float factor, float maxSeconds) {
    // A pair (j, i) is one line flown both ways with the same factor. For (2, 5) the player hits
    // from opponent target 2 to player target 5, and the opponent hits from player target 5 back
    // to opponent target 2.
    if (byPlayer)
        return range.fly(c.opponentTargetPosition(j), CourtConfig::playerFacing(), c.player,
                         c.playerTargetPosition(i), factor, maxSeconds);
    return range.fly(c.playerTargetPosition(i), CourtConfig::opponentFacing(), c.opponent,
                     c.opponentTargetPosition(j), factor, maxSeconds);
}

// The factor whose flight lands on the target: a root of the signed error along the
// shot, which grows with the factor (more speed carries further at a fixed elevation).
// Secant steps kept inside a bracket (the Illinois rule halves a stale end's weight), so
// it converges like the secant method and never leaves the bracket like bisection.
float fitFactor(ShotRange& range, const CourtConfig& c, bool byPlayer, int j, int i,
                const CalibrationOptions& o, bool& bracketed) {
    // Every call is a whole simulated flight, so the cost of a fit is its number of calls: two for
    // the ends and one per iteration.
    auto along = [&](float f) {
        return flyPair(range, c, byPlayer, j, i, f, o.maxFlightSeconds).alongError;
    };
    float lo = o.minFactor;
    float hi = o.maxFactor;
    float fLo = along(lo);
    float fHi = along(hi);
    // A root needs the weakest shot short and the strongest long. If the weakest is already long,
    // lo is the nearest choice; if the strongest still falls short, hi is. The flag is written
    // only here, so the caller must set it to true beforehand.
    if (fLo > 0.0f || fHi < 0.0f) {
        bracketed = false;
        return fLo > 0.0f ? lo : hi;
    }
    int lastMoved = 0;  // -1: lo moved last, +1: hi moved last
    float x = 0.5f * (lo + hi);
    for (int k = 0; k < o.maxIterations; ++k) {
        // Where the line through both ends crosses zero: lo 0.8 at -1 and hi 1.2 at 3 give 1.2 - 3
        // * 0.4 / 4 = 0.9.
        x = hi - fHi * (hi - lo) / (fHi - fLo);
        // Written as a negation so that NaN, from 0 / 0 when both ends are exactly zero, also
        // falls back to the midpoint.
        if (!(x > lo && x < hi)) x = 0.5f * (lo + hi);
        const float fx = along(x);
        if (std::abs(fx) <= o.tolerance) return x;
        if (fx < 0.0f) {
            lo = x;
            fLo = fx;
            // Second move of lo in a row, so hi is the stale end. With lo 0.9 at -0.4 and hi 1.2
            // at 3 the next x is about 0.935; with fHi halved to 1.5 it is about 0.963, closer to
            // the end that has not moved.
            if (lastMoved == -1) fHi *= 0.5f;
            lastMoved = -1;
        } else {
            hi = x;
            fHi = fx;
            if (lastMoved == 1) fLo *= 0.5f;
            lastMoved = 1;
        }
    }
    // Iterations used up: the last trial is returned with the flag still true, and the landing
    // error in the report shows how close it came.
    return x;
}

// Four decimals, the precision the file stores: 1.23456 becomes 1.2346.
float roundFactor(float f) { return std::round(f * 10000.0f) / 10000.0f; }

std::string fixed(float v, int decimals) {
    // Room enough for the lowest float, which a net clearance can be: a sign, 39 digits and the
    // decimals.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, static_cast<double>(v));
    return buf;
}

// ---- Writing the court file back in its own layout -------------------------------------

using ordered_json = nlohmann::ordered_json;

bool isScalar(const ordered_json& j) { return !j.is_array() && !j.is_object(); }
// True for an empty array too, which therefore prints as [] on one line.
bool isScalarArray(const ordered_json& j) {
    if (!j.is_array()) return false;
    for (const auto& e : j)
        if (!isScalar(e)) return false;
    return true;
}

std::string inlineJson(const ordered_json& j) {
    if (j.is_array()) {
        std::string s = "[";
        for (std::size_t k = 0; k < j.size(); ++k) s += (k ? ", " : "") + inlineJson(j[k]);
        return s + "]";
    }
    if (j.is_object()) {
        std::string s = "{";
        bool first = true;
        for (auto it = j.begin(); it != j.end(); ++it) {
            // The key goes through dump() to get its quotes and escapes.
            s +=
                (first ? "" : ", ") + ordered_json(it.key()).dump() + ": " + inlineJson(it.value());
            first = false;
        }
        return s + "}";
    }
    return j.dump();
}

// Arrays of numbers on one line; small flat objects on one line; the rest indented.
std::string layoutJson(const ordered_json& j, int indent) {
    // The indent is a nesting depth, two spaces each: pad is for the children, end for the closing
    // bracket. The opening bracket gets none, because the caller has already written what stands
    // before it.
    const std::string pad(static_cast<std::size_t>(2 * (indent + 1)), ' ');
    const std::string end(static_cast<std::size_t>(2 * indent), ' ');
    if (j.is_array()) {
        if (isScalarArray(j)) return inlineJson(j);
        std::string s = "[\n";
        for (std::size_t k = 0; k < j.size(); ++k)
            s += pad + layoutJson(j[k], indent + 1) + (k + 1 < j.size() ? ",\n" : "\n");
        return s + end + "]";
    }
    if (j.is_object()) {
        bool flat = true;
        for (const auto& e : j)
            if (!isScalar(e) && !isScalarArray(e)) flat = false;
        const std::string one = inlineJson(j);
        // The limit counts the children's padding but not the key in front: at depth 1 pad is 4,
        // so an object of up to 96 characters stays on one line.
        if (flat && one.size() + pad.size() <= 100) return one;
        std::string s = "{\n";
        std::size_t k = 0;
        for (auto it = j.begin(); it != j.end(); ++it, ++k)
            s += pad + ordered_json(it.key()).dump() + ": " + layoutJson(it.value(), indent + 1) +
                 (k + 1 < j.size() ? ",\n" : "\n");
        return s + end + "}";
    }
    return j.dump();
}

}  // namespace

// ---- Report ---------------------------------------------------------------------------------

float CalibrationReport::maxError() const {
    float m = 0.0f;
    for (const auto& p : pairs) m = std::max(m, p.error());
    return m;
}

float CalibrationReport::meanError() const {
    if (pairs.empty()) return 0.0f;
    double sum = 0.0;
    for (const auto& p : pairs) sum += p.playerShot.error + p.opponentShot.error;
    // Two shots a pair: errors 0.1, 0.3, 0.2 and 0.4 over two pairs give 1.0 / 4 = 0.25. The
    // file's mean below divides by the pairs alone, as fileError is already the worse of the two
    // shots.
    return static_cast<float>(sum / (2.0 * static_cast<double>(pairs.size())));
}

float CalibrationReport::maxFileError() const {
    float m = 0.0f;
    for (const auto& p : pairs) m = std::max(m, p.fileError);
    return m;
}

float CalibrationReport::meanFileError() const {
    if (pairs.empty()) return 0.0f;
    double sum = 0.0;
    for (const auto& p : pairs) sum += p.fileError;
    return static_cast<float>(sum / static_cast<double>(pairs.size()));
}

float CalibrationReport::minNetClearance() const {
    float m = std::numeric_limits<float>::infinity();
    for (const auto& p : pairs)
        m = std::min({m, p.playerShot.netClearance, p.opponentShot.netClearance});
    // With no pairs the minimum would still be infinity, so 0 is returned.
    return pairs.empty() ? 0.0f : m;
}

int CalibrationReport::unbracketedCount() const {
    int n = 0;
    for (const auto& p : pairs) n += p.bracketed ? 0 : 1;
    return n;
}

namespace {

// The least (or greatest, with `most`) of `value` over both shots of every pair.
template <class F>
float overShots(const std::vector<PairCalibration>& pairs, bool most, F value) {
    float m = most ? std::numeric_limits<float>::lowest() : std::numeric_limits<float>::max();
    for (const auto& p : pairs)
        for (const ShotFlight* f : {&p.playerShot, &p.opponentShot})
            m = most ? std::max(m, value(*f)) : std::min(m, value(*f));
    return pairs.empty() ? 0.0f : m;
}

float apexOf(const ShotFlight& f) { return f.apex; }
// The net is at z = 0, so the size of z is the distance from it on either side.
float netDistanceOf(const ShotFlight& f) { return std::abs(f.landing.z); }

}  // namespace

float CalibrationReport::minApex() const { return overShots(pairs, false, apexOf); }
float CalibrationReport::maxApex() const { return overShots(pairs, true, apexOf); }
float CalibrationReport::minNetDistance() const { return overShots(pairs, false, netDistanceOf); }
float CalibrationReport::maxNetDistance() const { return overShots(pairs, true, netDistanceOf); }

// The pointer leads into the report's own vector: it is valid while the report lives and its pairs
// are not changed. Null when the pair is not there.
const PairCalibration* CalibrationReport::pair(int j, int i) const {
    for (const auto& p : pairs)
        if (p.j == j && p.i == i) return &p;
    return nullptr;
}

std::string CalibrationReport::summary(bool perPair) const {
    std::ostringstream os;
    // The step is spelled out in the text, so it has to be changed together with kStep.
    os << "target-pair calibration: " << opponentTargetCount << " x " << playerTargetCount
       << " pairs, both directions, drag " << fixed(drag, 2) << "/s, step 0.02 s\n";
    os << "  factors in the file: landing error max " << fixed(maxFileError(), 3) << " m, mean "
       << fixed(meanFileError(), 3) << " m\n";
    os << "  calibrated factors:  landing error max " << fixed(maxError(), 3) << " m, mean "
       << fixed(meanError(), 3) << " m; lowest net clearance " << fixed(minNetClearance(), 2)
       << " m\n";
    os << "  flights: apex " << fixed(minApex(), 2) << " to " << fixed(maxApex(), 2)
       << " m above the floor, landings " << fixed(minNetDistance(), 2) << " to "
       << fixed(maxNetDistance(), 2) << " m from the net\n";
    if (const int n = unbracketedCount())
        os << "  " << n << " pairs found no factor in the search range\n";
    if (perPair) {
        os << "  j  i  file    factor  err(player) err(opponent) net(m)  flight(s)\n";
        // The net column is the lower clearance of the two shots, while the flight time is the
        // player's shot alone.
        for (const auto& p : pairs) {
            char line[160];
            std::snprintf(line, sizeof line,
                          "  %2d %2d  %6.4f  %6.4f  %6.3f      %6.3f       %5.2f   %4.2f%s\n", p.j,
                          p.i, static_cast<double>(p.fileFactor), static_cast<double>(p.factor),
                          static_cast<double>(p.playerShot.error),
                          static_cast<double>(p.opponentShot.error),
                          static_cast<double>(
                              std::min(p.playerShot.netClearance, p.opponentShot.netClearance)),
                          static_cast<double>(p.playerShot.flightSeconds),
                          p.bracketed ? "" : "  (no factor)");
            os << line;
        }
    }
    return os.str();
}

// ---- Simulation ------------------------------------------------------------------------------

ShotFlight simulateShot(const CourtConfig& config, bool byPlayer, int j, int i, float factor,
                        float maxFlightSeconds) {
    // Builds a whole world for a single flight; for many flights share one ShotRange, as
    // calibrateTargets does.
    ShotRange range(config);
    return flyPair(range, config, byPlayer, j, i, factor, maxFlightSeconds);
}

CalibrationReport calibrateTargets(const CourtConfig& config) {
    return calibrateTargets(config, CalibrationOptions{});
}

CalibrationReport calibrateTargets(const CourtConfig& config, const CalibrationOptions& options) {
    CalibrationReport report;
    report.playerTargetCount = static_cast<int>(config.playerTargets.size());
    report.opponentTargetCount = static_cast<int>(config.opponentTargets.size());
    report.drag = config.shuttle.drag;
    ShotRange range(config);
    const float maxT = options.maxFlightSeconds;
    for (int j = 0; j < report.opponentTargetCount; ++j) {
        for (int i = 0; i < report.playerTargetCount; ++i) {
            PairCalibration p;
            p.j = j;
            p.i = i;
            const auto& table =
                config.opponentTargets[static_cast<std::size_t>(j)].taregetForceArray;
            // at() throws when the table has fewer entries than there are player targets, so a
            // short table stops the calibration here.
            p.fileFactor = table.at(static_cast<std::size_t>(i));
            p.fileError = std::max(flyPair(range, config, true, j, i, p.fileFactor, maxT).error,
                                   flyPair(range, config, false, j, i, p.fileFactor, maxT).error);
            // Without fitting, the file's factor is kept and the flights below measure it as it
            // is.
            p.factor = p.fileFactor;
            if (options.fit) {
                bool byPlayerOk = true;
                bool byOpponentOk = true;
                const float f1 = fitFactor(range, config, true, j, i, options, byPlayerOk);
                const float f2 = fitFactor(range, config, false, j, i, options, byOpponentOk);
                // One table entry serves both strokes; they are mirror images on a level
                // court, so the two fits agree closely and their mean suits both.
                p.factor = roundFactor(0.5f * (f1 + f2));
                p.bracketed = byPlayerOk && byOpponentOk;
            }
            // Flown again with the rounded mean, not with either fit, so the reported errors are
            // those of the value that gets written.
            p.playerShot = flyPair(range, config, true, j, i, p.factor, maxT);
            p.opponentShot = flyPair(range, config, false, j, i, p.factor, maxT);
            report.pairs.push_back(p);
        }
    }
    return report;
}

bool writeCalibratedFactors(const std::string& path, const CalibrationReport& report) {
    ordered_json root;
    {
        // The block closes the file before the rename below replaces it. The ordered JSON type
        // keeps the keys in the file's order.
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            engine::logError(path + ": cannot open the court file to write the factors");
            return false;
        }
        try {
            root = ordered_json::parse(in);
        } catch (const std::exception& e) {
            engine::logError(path + ": not valid JSON: " + e.what());
            return false;
        }
    }
    // If the root is not an object, find() gives end(), so that case is refused here as well. The
    // size check keeps every j used below in range.
    auto targets = root.find("opponentTargets");
    if (targets == root.end() || !targets->is_array() ||
        targets->size() != static_cast<std::size_t>(report.opponentTargetCount)) {
        engine::logError(path + ": opponentTargets does not match the calibrated court");
        return false;
    }
    for (const PairCalibration& p : report.pairs) {
        // A missing key is added as null, which then fails the array test; that happens in memory
        // only, and the file stays untouched.
        ordered_json& table = (*targets)[static_cast<std::size_t>(p.j)]["taregetForceArray"];
        if (!table.is_array() || table.size() <= static_cast<std::size_t>(p.i)) {
            engine::logError(path + ": opponentTargets[" + std::to_string(p.j) +
                             "].taregetForceArray is too short");
            return false;
        }
        // Rounded again as a double: a float widened to double shows its binary remainder, and
        // this makes the file read 1.2346 rather than a long tail of digits.
        table[static_cast<std::size_t>(p.i)] =
            std::round(static_cast<double>(p.factor) * 10000.0) / 10000.0;
    }
    // Through a temporary file, so a failed write never leaves half a court file.
    const std::string temp = path + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << layoutJson(root, 0) << "\n";
        if (!out) {
            engine::logError(temp + ": cannot write the court file");
            return false;
        }
    }
    std::error_code ec;
    // The temporary file lies beside the target, so the rename stays within one directory and
    // replaces the old file. The error_code form reports failure without throwing.
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        engine::logError(path + ": cannot replace the court file: " + ec.message());
        return false;
    }
    return true;
}

// The command's entry: exit code 2 when the court file cannot be loaded, 1 when a pair has no
// factor or the write fails, else 0.
int calibrateTargets(bool write, std::ostream& out) {
    const std::string path = courtConfigPath();
    CourtConfig config;
    try {
        config = loadCourtConfig(path);
    } catch (const CourtConfigError& e) {
        std::cerr << "velmora-headless: " << e.what() << std::endl;
        return 2;
    }
    const CalibrationReport report = calibrateTargets(config);
    out << report.summary(true);
    // One pair without a factor blocks the write for all of them, since its entry would hold a
    // mere end of the search range. The summary is already printed by then and marks the pair.
    if (report.unbracketedCount() > 0) return 1;
    if (!write) {
        out << "(dry run: pass --write to store the calibrated factors in " << path << ")"
            << std::endl;
        return 0;
    }
    if (!writeCalibratedFactors(path, report)) {
        out << "calibration: could not write " << path << std::endl;
        return 1;
    }
    out << "calibrated factors written to " << path << std::endl;
    return 0;
}

}  // namespace velmora
