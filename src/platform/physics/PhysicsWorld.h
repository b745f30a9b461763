#pragma once
// The engine's small, exact physics world. It owns rigid bodies and collision shapes
// (boxes, spheres, capsules) named by small handles; the engine layer writes poses in
// before a step, reads them out after, and turns the step's trigger and contact events
// into behaviour hooks, mapping back through each record's userData.
//
// What a step does (fixed dt, the engine uses 0.02 s):
// - Dynamic awake bodies: v += (gravity + forces) * dt, then v *= 1 / (1 + dt * drag)
//   (semi-implicit Euler); the move is swept against solid shapes that are static, on
//   kinematic bodies or on sleeping bodies: the body stops at the time of impact (a
//   1 mm skin away), bounces (mean bounciness of the two shapes, none below the bounce
//   threshold) and loses tangential speed to friction, then goes on with the rest of the
//   step, at most 4 times; whatever is left after that is dropped, so nothing tunnels.
//   The rotation turns by the angular velocity after the move (sweeps are translational).
//   Two dynamic bodies do not block each other (they still report trigger overlaps).
// - Kinematic bodies are never integrated: their velocity is stored but ignored; moving
//   one by placement is a teleport, and it sits at its placed pose for the whole step.
// - Bodies sleep only when told to (no automatic sleep); a sleeping body is an obstacle.
// - Trigger overlaps are tracked per pair (trigger shape, other shape) where at least one
//   shape is a trigger and at least one is on a body; static-static pairs are never
//   checked. A moving shape is tested along its whole swept path, so a body crossing a
//   thin trigger in one step gets Enter then Exit in that step. A pair gets Enter once
//   when the overlap starts and Exit once when it ends. When both shapes of a pair move
//   (two dynamic bodies), their relative motion is taken as straight over the step.
// - Teleports (setPosition, setRotation, setShapeTransform, ...) are not sweeps: the path
//   in between is never tested; overlaps at the new place show up in the next step.
// - A shape that is destroyed or disabled (itself or through its body) while overlapping
//   ends that overlap: its partner gets an Exit event in the next step's events, at time 0,
//   carrying both userData values (the destroyed handle is no longer valid by then).
// Invalid handles are programmer errors: the call asserts (a debug build stops there), and
// in a release build logs a warning and does nothing (getters return defaults). Handle
// values are never reused, and everything is iterated in handle order, so the same calls
// give the same results.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "platform/Math.h"
#include "platform/physics/PairTable.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/ShapeGeometry.h"
#include "platform/physics/StaticTree.h"

namespace velmora::engine {

class PhysicsWorld {
public:
    // Gap kept between a stopped body and the surface it met, metres.
    static constexpr float kContactSkin = 0.001f;
    // Solid contacts resolved per body per step before the rest of the move is dropped.
    static constexpr int kMaxContactIterations = 4;

    PhysicsWorld() = default;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // ---- World ----------------------------------------------------------------
    // Advances the world by dt seconds (> 0) and refills the event lists.
    void step(float dt);
    Vec3 gravity() const { return gravity_; }
    void setGravity(Vec3 g) { gravity_ = g; }
    // Approach speed (m/s) below which contacts do not bounce; stops resting jitter.
    float bounceThreshold() const { return bounceThreshold_; }
    void setBounceThreshold(float speed) { bounceThreshold_ = speed; }
    // Trigger overlaps that began or ended in the last step, in the order they happened
    // (ties by trigger handle, then other handle). Valid until the next step.
    const std::vector<TriggerEvent>& triggerEvents() const { return triggerEvents_; }
    // Solid touching between a moving body's shape and an obstacle that began or ended in the
    // last step, same order: Begin at the first impact, End once the pair is more than two
    // skins apart (or one side is gone or disabled). Valid until the next step.
    const std::vector<ContactEvent>& contactEvents() const { return contactEvents_; }
    // Nearest shape the ray from `origin` along `direction` (any length) meets within
    // `maxDistance` metres; triggers only when asked; only shapes whose layer bit is in
    // `layerMask`. A ray starting inside a shape does not hit that shape; equal distances
    // go to the smaller handle.
    std::optional<RayHit> raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                  bool includeTriggers = false,
                                  std::uint32_t layerMask = kAllLayers) const;

    // ---- Bodies -----------------------------------------------------------------
    BodyId createBody(const BodyDef& def = {});
    // Destroys the body and every shape on it.
    void destroyBody(BodyId body);
    bool contains(BodyId body) const {
        return body.valid() && body.value <= bodies_.size() && bodies_[body.value - 1].alive;
    }
    std::size_t bodyCount() const;
    // The body's shapes, in handle order.
    std::vector<ShapeId> bodyShapes(BodyId body) const;

    // (Inline: the engine reads every dynamic body's pose back after each step.)
    Vec3 position(BodyId body) const {
        const Body* b = findBody(body, "position");
        return b ? b->def.position : Vec3{};
    }
    // Teleport: not a sweep (see above).
    void setPosition(BodyId body, Vec3 position);
    Quat rotation(BodyId body) const {
        const Body* b = findBody(body, "rotation");
        return b ? b->def.rotation : Quat{};
    }
    void setRotation(BodyId body, Quat rotation);
    Vec3 velocity(BodyId body) const;
    // m/s; wakes the body.
    void setVelocity(BodyId body, Vec3 velocity);
    Vec3 angularVelocity(BodyId body) const;
    // rad/s, world axes; wakes the body.
    void setAngularVelocity(BodyId body, Vec3 angularVelocity);
    // v + w x (point - position): velocity of the body's material at a world point.
    Vec3 velocityAtPoint(BodyId body, Vec3 worldPoint) const;
    // Applies `v` as `mode` says (see ForceMode); wakes the body; ignored on kinematic bodies.
    void addForce(BodyId body, Vec3 v, ForceMode mode = ForceMode::Force);

    float mass(BodyId body) const;
    // kg; values <= 0 are refused with a warning.
    void setMass(BodyId body, float mass);
    float drag(BodyId body) const;
    void setDrag(BodyId body, float drag);
    float angularDrag(BodyId body) const;
    void setAngularDrag(BodyId body, float angularDrag);
    bool usesGravity(BodyId body) const;
    void setUseGravity(BodyId body, bool on);
    bool isKinematic(BodyId body) const;
    void setKinematic(BodyId body, bool kinematic);
    // Clears velocity and angular velocity; the body stays still until a velocity change,
    // a force or impulse, or wakeUp.
    void sleep(BodyId body);
    void wakeUp(BodyId body);
    bool isSleeping(BodyId body) const;
    bool isBodyEnabled(BodyId body) const;
    // A disabled body neither moves nor collides; its shapes count as disabled.
    void setBodyEnabled(BodyId body, bool enabled);
    std::uint64_t bodyUserData(BodyId body) const;
    void setBodyUserData(BodyId body, std::uint64_t userData);

    // ---- Shapes -----------------------------------------------------------------
    // A shape on `body`, or a static one when `body` is none; an unknown body gives a warning
    // and no shape.
    ShapeId createShape(const ShapeDef& def, BodyId body = {});
    void destroyShape(ShapeId shape);
    bool contains(ShapeId shape) const {
        return shape.valid() && shape.value <= shapes_.size() && shapes_[shape.value - 1].alive;
    }
    std::size_t shapeCount() const;
    // The shape as last defined (the def it was made from plus later changes).
    ShapeDef shapeDef(ShapeId shape) const;
    // Replaces the whole definition (type, size, pose, flags...); the body stays.
    void setShapeDef(ShapeId shape, const ShapeDef& def);
    BodyId shapeBody(ShapeId shape) const;
    // Places the shape's frame: world pose for a static shape, body-relative otherwise.
    void setShapeTransform(ShapeId shape, Vec3 position, Quat rotation);
    void setShapeEnabled(ShapeId shape, bool enabled);
    bool isShapeEnabled(ShapeId shape) const;
    void setTrigger(ShapeId shape, bool isTrigger);
    std::uint64_t shapeUserData(ShapeId shape) const;
    // World-space geometry as of now (after the last step or pose change).
    physics::ShapeGeometry shapeGeometry(ShapeId shape) const;

private:
    struct Body {
        bool alive = false;
        BodyDef def{};
        bool sleeping = false;
        Vec3 force{};                       // newtons, until the next step
        Vec3 acceleration{};                // m/s^2, until the next step
        std::vector<std::uint32_t> shapes;  // shape indices, ascending
    };
    struct Shape {
        bool alive = false;
        ShapeDef def{};
        std::uint32_t body = kNone;       // body index, or kNone for a static shape
        physics::ShapeGeometry geometry;  // world, now
        physics::Aabb bounds{};           // of `geometry`
        std::uint64_t stamp = 0;          // new whenever `geometry` changes
        // A static's places in the scan lists: its own kind's and Statics::All's.
        std::uint32_t kindSlot = 0;
        std::uint32_t allSlot = 0;
        // What `geometry` keeps while the rotation it hangs on stands (the shape's own for a
        // static shape, its body's otherwise): the axes, the offsets turned by it and the
        // box's half size along the world axes. Only the position is worked out again then.
        bool posed = false;
        Quat posedTurn{};
        Vec3 bodyOffset{};    // the shape's frame from its body's origin, turned
        Vec3 centreOffset{};  // the shape's centre from its frame's origin, turned
        Vec3 extent{};
        // The rotation last handed to setShapeTransform, while `def.rotation` is still made
        // from it: the same one again (a hit zone carried along, not turned) is not normalised
        // again.
        bool rotationGiven = false;
        Quat givenRotation{};
        physics::ShapeGeometry start;  // world, at the start of the current step's move
        Vec3 startExtent{};            // start.extent(), kept with it
        physics::Aabb swept{};         // bounds of the whole path in the current step
    };
    // Straight piece of a body's path in one step: from `from` to `to` during [t0, t1].
    struct PathSegment {
        float t0 = 0.0f;
        float t1 = 0.0f;
        Vec3 from{};
        Vec3 to{};
    };
    struct Impact {
        std::uint32_t shape = 0;
        std::uint32_t other = 0;
        Vec3 point{};
        Vec3 normal{};
        float speed = 0.0f;
        float time = 0.0f;
    };
    struct TriggerPair {
        std::uint64_t triggerUserData = 0;
        std::uint64_t otherUserData = 0;
        std::uint64_t seenStep = 0;
        // When the overlap was last found by testing the two shapes where they stood (neither
        // moving in the step): their geometry stamps then, else 0. While both stay, so does
        // the answer.
        std::uint64_t triggerStamp = 0;
        std::uint64_t otherStamp = 0;
    };
    struct ContactPair {
        std::uint64_t shapeUserData = 0;
        std::uint64_t otherUserData = 0;
    };
    using PairKey = std::pair<std::uint32_t, std::uint32_t>;  // shape indices

    static constexpr std::uint32_t kNone = 0xFFFFFFFFu;

    // The record of a live handle; else asserts, warns and gives null. The lookups run
    // several times a step and are inline; the fault's report is out of line.
    Body* findBody(BodyId id, const char* op) {
        return const_cast<Body*>(static_cast<const PhysicsWorld*>(this)->findBody(id, op));
    }
    const Body* findBody(BodyId id, const char* op) const {
        if (contains(id)) [[likely]]
            return &bodies_[id.value - 1];
        return missingBody(id, op);
    }
    Shape* findShape(ShapeId id, const char* op) {
        return const_cast<Shape*>(static_cast<const PhysicsWorld*>(this)->findShape(id, op));
    }
    const Shape* findShape(ShapeId id, const char* op) const {
        if (contains(id)) [[likely]]
            return &shapes_[id.value - 1];
        return missingShape(id, op);
    }
    const Body* missingBody(BodyId id, const char* op) const;
    const Shape* missingShape(ShapeId id, const char* op) const;
    bool shapeActive(const Shape& s) const;
    bool bodyMoves(std::uint32_t bodyIndex) const;
    bool isObstacleFor(const Shape& s, std::uint32_t bodyIndex) const;
    void refreshShape(Shape& s);
    // The shape's pose now is where its move in this step begins.
    static void markStart(Shape& s) {
        s.start = s.geometry;
        s.startExtent = s.extent;  // `extent` is always the geometry's
    }
    void refreshBodyShapes(std::uint32_t bodyIndex);
    // Which statics a query wants: solids only (obstacles, solid rays), triggers only (the
    // partners of a moving solid), or both.
    enum class Statics { Solids, Triggers, All };
    // Indices of the shapes that may overlap `box`, ascending (the order the exact tests and
    // their tie-breaks go in): every shape on a body (callers test those boxes themselves) and
    // the statics wanted whose boxes overlap it. Valid until the next call.
    // (Inlined: it runs a few times a step, mostly just to hand back kept hits.)
    [[gnu::always_inline]] inline const std::vector<std::uint32_t>& gatherCandidates(
        const physics::Aabb& box, Statics wanted) const;
    // The uncommon parts of gatherCandidates, out of its way: building the trees or the scan
    // lists again, a scan whose hits are kept, a query of the trees.
    [[gnu::noinline]] void buildStaticTrees() const;
    [[gnu::noinline]] void buildScanLists() const;
    [[gnu::noinline]] const std::vector<std::uint32_t>& rescan(const physics::Aabb& box,
                                                               Statics wanted) const;
    [[gnu::noinline]] const std::vector<std::uint32_t>& queryTrees(const physics::Aabb& box,
                                                                   Statics wanted) const;
    void forgetMovingShape(std::uint32_t shapeIndex);

    void integrateVelocity(Body& b, float dt);
    void depenetrate(std::uint32_t bodyIndex);
    void moveBody(std::uint32_t bodyIndex, float dt);
    void respond(Body& b, Vec3 normal, const Shape& mine, const Shape& other) const;
    void updateTriggers();
    void evaluateTriggerPair(std::uint32_t si, std::uint32_t ti);
    void updateContacts();
    Vec3 bodyStepOrigin(std::uint32_t bodyIndex) const;

    std::vector<Body> bodies_;
    std::vector<Shape> shapes_;
    // Static shapes live in trees of their own (solids, triggers), built again (lazily) only
    // when one is made, destroyed or turned into the other kind; shapes on bodies are few
    // and listed, ascending.
    mutable physics::StaticTree staticSolids_;
    mutable physics::StaticTree staticTriggers_;
    mutable bool staticTreeStale_ = true;
    mutable std::vector<std::uint32_t> treeHits_;
    // While both trees are small enough to be scanned (a court), queries scan these instead:
    // by Statics value, the statics of those kinds and every shape on a body, in index order,
    // each with its box (a body's shapes with one that meets every box), so a scan gives its
    // hits ascending with no sort or merge. Made again when the trees are built or a shape on
    // a body comes or goes; a static's boxes are kept up to date where it moves.
    struct ScanEntry {
        physics::Aabb box{};
        std::uint32_t shape = 0;
    };
    mutable std::vector<ScanEntry> scanLists_[3];
    mutable bool scanning_ = false;
    mutable bool scanListsStale_ = true;
    // By Statics value, the last scan's hits for its box grown by a margin: a later query
    // inside that box takes them again, which is more than it would find (its callers test the
    // boxes) but saves the scan; a shuttle in flight asks about the same few solids each step.
    // Dropped when a static of those kinds moves into or out of the box, or the lists are made
    // again.
    struct KeptScan {
        bool valid = false;
        physics::Aabb box{};
        std::vector<std::uint32_t> shapes;
    };
    mutable KeptScan keptScans_[3];
    std::vector<std::uint32_t> movingShapes_;
    std::size_t liveBodies_ = 0;
    std::size_t liveShapes_ = 0;
    Vec3 gravity_{0.0f, -9.81f, 0.0f};
    float bounceThreshold_ = 1.0f;
    std::uint64_t stepCount_ = 0;
    std::uint64_t lastStamp_ = 0;  // the newest Shape::stamp

    // Per-step scratch, kept to reuse the storage.
    std::vector<std::vector<PathSegment>> paths_;  // by body index
    std::vector<Vec3> stepOrigins_;                // by body index
    std::vector<Impact> impacts_;
    mutable std::vector<std::uint32_t> candidates_;

    physics::PairTable<TriggerPair> triggerPairs_;  // (trigger, other) overlapping now
    physics::PairTable<ContactPair> contactPairs_;  // (moving shape, obstacle) touching now
    // Next step's tables while a step fills them; swapped in at its end.
    physics::PairTable<TriggerPair> nextTriggerPairs_;
    physics::PairTable<ContactPair> nextContactPairs_;
    std::vector<TriggerEvent> triggerEvents_;
    std::vector<ContactEvent> contactEvents_;
};

}  // namespace velmora::engine
