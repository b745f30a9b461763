/*
 * Steps a point along its predicted flight and feeds the resulting polyline to the line renderer.
 * Each run rebuilds path_, hitPosition and _hitObject from the marker's current pose, so no flight
 * state carries over from the run before. Without a marker the run stops before touching them, and
 * the last results stay.
 */
#include "match/TrajectorySimulation.h"

#include "match/Ballistics.h"
#include "match/PlayerFire.h"
#include "platform/Collider.h"
#include "platform/GameObject.h"
#include "platform/GameTime.h"
#include "platform/Log.h"
#include "platform/PhysicsModule.h"
#include "platform/render/LineRenderer.h"

namespace velmora {

namespace {

// Below this squared distance from the origin a contact point counts as no contact yet.
constexpr float kNoContact = 1e-10f;

}  // namespace

void TrajectorySimulation::simulatePath() {
    const PlayerFire* marker = playerFire.get();
    if (!marker) {
        if (!warned_) engine::logWarning("TrajectorySimulation: no launch marker, no aim line");
        warned_ = true;
        return;
    }
    const engine::PhysicsModule* physics = engine::physicsOf(*this);
    // Without a physics module the path still falls under the default gravity but meets nothing.
    const engine::Vec3 g = physics ? physics->gravity() : engine::Vec3{0.0f, -kWorldGravity, 0.0f};
    const float dt = engine::GameTime::kFixedDeltaTime;
    // A path has at least its start point.
    const int count = segmentCount < 1 ? 1 : segmentCount;

    path_.assign(static_cast<std::size_t>(count), engine::Vec3{});
    path_[0] = marker->transform().position();
    engine::Vec3 v = marker->transform().forward() * (marker->fireStrength * dt);
    _hitObject = nullptr;
    hitPosition = {};

    for (std::size_t i = 1; i < path_.size(); ++i) {
        const engine::Vec3 from = path_[i - 1];
        const float speed = v.length();
        // Time to cover one segment at the current speed: 1 m at 10 m/s gives 0.1 s. A zero speed
        // gives 0, so a launch without strength keeps every point on the marker.
        const float t = speed > 0.0f ? segmentScale / speed : 0.0f;
        v = v + g * t;
        const float along = v.length();
        std::optional<engine::RaycastHit> hit;
        if (physics && along > 0.0f) hit = physics->raycast(from, v * (1.0f / along), segmentScale);
        if (hit) {
            if (hitPosition.x * hitPosition.x + hitPosition.y * hitPosition.y +
                    hitPosition.z * hitPosition.z <
                kNoContact)
                hitPosition = hit->point;
            _hitObject = hit->collider;
            path_[i] = from + v * (hit->distance / along);
            // The step's gravity was added for the full segment; the part past the contact is
            // taken back before reflecting. A contact 0.4 m into a 1 m segment at speed 10 removes
            // 0.06 s of gravity.
            v = v - g * ((segmentScale - hit->distance) / along);
            v = engine::reflect(v, hit->normal);
        } else {
            path_[i] = from + v * t;
        }
    }

    if (engine::LineRenderer* line = sightLine.get()) {
        const engine::Color c = marker->nextColor;
        line->startColor = {c.r, c.g, c.b, 1.0f};
        line->endColor = {c.r, c.g, c.b, 0.0f};
        line->setPositions(path_);
    }
}

void TrajectorySimulation::exposeOperations(engine::Operations& ops) {
    Behaviour::exposeOperations(ops);
    ops.add("simulatePath", this, &TrajectorySimulation::simulatePath);
}

void TrajectorySimulation::exposeFields(engine::Fields& fields) {
    Behaviour::exposeFields(fields);
    fields.add("hitPosition", hitPosition);
    fields.add("segmentCount", segmentCount);
    fields.add("segmentScale", segmentScale);
}

}  // namespace velmora
