#pragma once
// The match court's tuning data, read from assets/court.json and checked at load: court
// and net measures, the hall, the shuttle's physics, both strikers (rest spot, hit point,
// hit zone, running speeds, colours), the shot window, the target points of both halves
// with the target-pair factor tables, the career speed table, cameras and light. A bad
// file throws CourtConfigError naming the file and the field, so a designer's typo never
// turns into a silently broken court.
//
// Court frame (the engine's: y up, an object's forward is +z and its right is +x): the net
// runs along x at z = 0, the player's half is z < 0 and the player faces +z, so the
// player's right hand is +x; the opponent's half is z > 0 and the opponent faces -z.
// Court points are given as (x, z) on the floor plan; their height is `targetHeight`.
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Math.h"

namespace velmora {

// A bad tuning file: what() reads "<file>: <field>: <problem>".
class CourtConfigError : public std::runtime_error {
public:
    CourtConfigError(std::string file, std::string field, const std::string& problem);
    const std::string& file() const { return file_; }
    // Dotted path of the offending field ("strikers.player.speed_Player[3]"); empty when
    // the file itself could not be read or parsed.
    const std::string& field() const { return field_; }

private:
    std::string file_;
    std::string field_;
};

// A box volume relative to its owner: centre offset and full edge lengths, metres.
struct BoxVolume {
    engine::Vec3 centre{};
    engine::Vec3 size{1.0f, 1.0f, 1.0f};
};

// A box placed in the world (colliders and meshes of the court).
struct OrientedBox {
    engine::Vec3 centre{};
    engine::Vec3 size{1.0f, 1.0f, 1.0f};
    engine::Quat rotation{};
};

struct CourtConfig {
    // The shot tables index the player's targets 0..14.
    static constexpr int kPlayerTargetCount = 15;
    // The opponent's list needs index 5 (the player's serve spot).
    static constexpr int kMinOpponentTargets = 6;
    // Running speeds are indexed by movement level up to 14.
    static constexpr int kSpeedEntries = 15;
    // Limits every value of the file is held to, so that no tuning slip can make the
    // scene builder loop for ever or fill the memory: lengths and sizes lie between a
    // millimetre and 200 m, places within 200 m of the centre, and no list (targets,
    // speeds, factors) holds more than 64 entries. The other numbers have ranges of their
    // own (angles, speeds, factors, physics), far wider than any court needs.
    static constexpr double kMinLength = 0.001;
    static constexpr double kMaxLength = 200.0;
    static constexpr int kMaxListEntries = 64;

    struct Court {
        float length = 13.40f;           // back line to back line, along z
        float width = 5.18f;             // singles side line to side line, along x
        float doublesWidth = 6.10f;      // doubles side lines (drawn; the posts stand on them)
        float shortServiceLine = 1.98f;  // distance from the net
        float doublesLongServiceLine = 0.76f;  // distance inside the back line (drawn only)
        float lineWidth = 0.04f;
        engine::Color surface{};
        engine::Color lines{};
        engine::Color surround{};
    };
    struct Net {
        float heightAtPosts = 1.55f;  // above the floor
        float heightAtCentre = 1.524f;
        float postX = 3.05f;      // |x| of the posts
        float depth = 0.76f;      // height of the mesh band below the tape
        float thickness = 0.02f;  // of the solid collider, along z
        float postSize = 0.04f;
        engine::Color mesh{};
        engine::Color tape{};
        engine::Color posts{};
    };
    struct Hall {
        float width = 16.0f;
        float length = 24.0f;
        float height = 10.0f;
        engine::Color floor{};
        engine::Color walls{};
        engine::Color stands{};
        engine::Color ceiling{};
    };
    struct Shuttle {
        float mass = 0.005f;  // kg
        float drag = 0.0f;    // 1/s, as the engine's rigid body applies it
        float angularDrag = 0.05f;
        float radius = 0.04f;  // solid sphere collider
        float bounciness = 0.0f;
        float friction = 0.6f;
        bool gravityAtStart = true;
        float trailTime = 0.5f;  // seconds a trail point lives
        float trailWidth = 0.05f;
        float debugImpulse = 0.1f;  // N s of the controller's debug launch (its `force`)
        engine::Color cork{};
        engine::Color feathers{};
    };
    struct Striker {
        engine::Vec2 rest{};       // rest spot (x, z), at striker height
        engine::Vec3 hitPoint{};   // racket point, in the striker's own frame
        BoxVolume hitZone{};       // trigger on the striker, own frame
        float shootAngle = 30.0f;  // degrees
        std::vector<float> speed_Player;
        engine::Color body{};
        engine::Color readyToShotColor{};
        engine::Color defaultColor{};
        engine::Color trailStart{};  // trail gradient, newest end
        engine::Color trailEnd{};    // oldest end
    };
    struct ShotWindow {
        BoxVolume volume{};  // on the player, own frame
        engine::Color readyToShotColor{};
        engine::Color defaultColor{};
    };
    struct OpponentTarget {
        engine::Vec2 point{};                  // (x, z) on the player's half
        std::vector<float> taregetForceArray;  // factor by the player's target index
    };
    struct Cameras {
        engine::Vec3 matchOffset{};  // the match camera relative to the point it follows
        engine::Vec3 matchLookAt{};  // the point it looks at, same frame (it never turns)
        float matchFieldOfView = 50.0f;
        float followSpeed = 0.05f;  // fraction per frame
        engine::Vec3 promoPosition{};
        engine::Vec3 promoLookAt{};
        float promoFieldOfView = 40.0f;
    };
    struct Light {
        engine::Vec3 direction{};
        engine::Color color{};
        float intensity = 1.0f;
        engine::Color ambient{};
    };

    std::string sourcePath;      // the file this was read from
    float floorHeight = 2.16f;   // top of the floor
    float targetHeight = 3.56f;  // height of every court target point
    Court court{};
    Net net{};
    Hall hall{};
    float landingThickness = 0.1f;  // landing volumes, centred on the floor's top
    Shuttle shuttle{};
    Striker player{};
    Striker opponent{};
    ShotWindow shotWindow{};
    std::vector<engine::Vec2> playerTargets;      // 15, on the opponent's half
    std::vector<OpponentTarget> opponentTargets;  // >= 6, on the player's half
    std::vector<float> opponentSpeeds;            // career speed table
    Cameras cameras{};
    Light light{};

    // ---- Derived geometry, shared by the scene builder and the calibration ----------
    // World position of the player's target i / the opponent's target j.
    engine::Vec3 playerTargetPosition(int i) const;
    engine::Vec3 opponentTargetPosition(int j) const;
    // Height of the net's top edge above the world origin at `x` (straight from the
    // post to the centre on each side, as a tensioned cord hangs).
    float netTopAt(float x) const;
    // The solid net: two slabs from the floor to the top edge, one per side of the centre.
    std::vector<OrientedBox> netColliders() const;
    // The solid floor under the whole hall; its top is floorHeight.
    OrientedBox floorCollider() const;
    // Facing of each striker: the player looks toward +z, the opponent toward -z.
    static engine::Quat playerFacing();
    static engine::Quat opponentFacing();
};

// Reads and checks a court file; throws CourtConfigError.
CourtConfig loadCourtConfig(const std::string& path);
// The same from text already read (`sourceName` names it in errors).
CourtConfig parseCourtConfig(const std::string& text, const std::string& sourceName);
// assets/court.json under `assetDir`, or under the build's asset folder when empty.
std::string courtConfigPath(const std::string& assetDir = {});
// The build's asset folder (VELMORA_ASSET_DIR), or "assets" when the build set none.
std::string defaultAssetDir();

}  // namespace velmora
