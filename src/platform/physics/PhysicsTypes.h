#pragma once
// Handles, definition records and result records of the physics world. The world owns
// every body and shape; the engine layer holds only these small handles and the opaque
// userData it stored, and maps events and ray hits back to its scene objects with them.
// Units: metres, seconds, kilograms; rotations are unit quaternions.

#include <compare>
#include <cstdint>

#include "platform/Math.h"

namespace velmora::engine {

// Handle of a rigid body. Value 0 means "no body"; a world never reuses a value.
struct BodyId {
    std::uint32_t value = 0;
    constexpr bool valid() const { return value != 0; }
    constexpr auto operator<=>(const BodyId&) const = default;
};

// Handle of a collision shape. Value 0 means "no shape"; a world never reuses a value.
struct ShapeId {
    std::uint32_t value = 0;
    constexpr bool valid() const { return value != 0; }
    constexpr auto operator<=>(const ShapeId&) const = default;
};

enum class ShapeType { Box, Sphere, Capsule };

// How addForce reads its vector, as common engines do.
enum class ForceMode {
    Force,           // newtons, spread over the next step: dv = F / mass * dt
    Acceleration,    // m/s^2, over the next step: dv = a * dt
    Impulse,         // newton-seconds, at once: dv = J / mass
    VelocityChange,  // m/s, at once: dv = v
};

// Layer bit mask that selects every shape.
inline constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;

// Everything a shape is made from. A shape with no body is static: it stays where the
// engine puts it. `position`/`rotation` place the shape's frame: in world space for a
// static shape, relative to the body for a shape on a body.
struct ShapeDef {
    ShapeType type = ShapeType::Box;
    Vec3 position{};
    Quat rotation{};
    Vec3 centre{};                       // offset of the shape in its frame
    Vec3 halfExtents{0.5f, 0.5f, 0.5f};  // box
    float radius = 0.5f;                 // sphere and capsule
    float height = 2.0f;                 // capsule, tip to tip along its frame's y axis
    bool isTrigger = false;              // triggers report overlaps and never block
    bool enabled = true;
    float bounciness = 0.0f;  // 0 (no bounce) to 1; a contact uses the mean of the two shapes
    float friction = 0.6f;    // Coulomb coefficient; a contact uses the mean of the two shapes
    std::uint32_t layer = 0;  // 0..31, matched against ray cast layer masks
    std::uint64_t userData = 0;
};

// Everything a rigid body is made from. The body's origin is its centre of mass.
struct BodyDef {
    Vec3 position{};
    Quat rotation{};
    Vec3 velocity{};         // m/s
    Vec3 angularVelocity{};  // rad/s, world axes
    float mass = 1.0f;       // kg, > 0
    float drag = 0.0f;       // 1/s: v *= 1 / (1 + dt * drag) each step
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;  // held still, moved only by placement
    bool enabled = true;
    std::uint64_t userData = 0;
};

enum class TriggerEventKind { Enter, Exit };

// One change of overlap between a trigger shape and another shape during a step.
// When both shapes are triggers, `trigger` is the one with the smaller handle.
struct TriggerEvent {
    TriggerEventKind kind = TriggerEventKind::Enter;
    ShapeId trigger{};
    ShapeId other{};
    std::uint64_t triggerUserData = 0;
    std::uint64_t otherUserData = 0;
    float time = 0.0f;  // when it happened, as a fraction of the step (0..1)
};

enum class ContactEventKind { Begin, End };

// Start or end of solid touching between a moving body's shape and an obstacle.
struct ContactEvent {
    ContactEventKind kind = ContactEventKind::Begin;
    ShapeId shape{};  // on the moving body
    ShapeId other{};  // the obstacle (static, kinematic or sleeping)
    std::uint64_t shapeUserData = 0;
    std::uint64_t otherUserData = 0;
    Vec3 point{};        // Begin: contact point on the obstacle's surface
    Vec3 normal{};       // Begin: unit, from the obstacle toward the moving shape
    float speed = 0.0f;  // Begin: approach speed along the normal, m/s
    float time = 0.0f;   // fraction of the step (0..1)
};

// Nearest shape a ray met.
struct RayHit {
    Vec3 point{};
    Vec3 normal{};  // unit, pointing out of the shape
    float distance = 0.0f;
    ShapeId shape{};
    BodyId body{};  // the shape's body, or none for a static shape
    std::uint64_t userData = 0;
};

}  // namespace velmora::engine
