#pragma once
// The aim line: each physics step it predicts a flight from the launch marker (PlayerFire)
// under world gravity, in segments of a fixed length, each checked with a ray cast against
// the court's solid geometry (trigger volumes are not hit). On contact the path goes on
// reflected off the surface. The first contact is kept as hitPosition (the follower stands
// there); the line is drawn opaque at the marker and fades out to its end.
//
// The prediction uses only the marker's pose and strength, not the strikers' ballistic
// launch. A contact exactly at the world origin cannot be told from no contact, so a later
// contact may take its place.
#include <vector>

#include "match/PlayerFire.h"
#include "platform/Behaviour.h"
#include "platform/Collider.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/render/LineRenderer.h"

namespace velmora {

class TrajectorySimulation : public engine::Behaviour {
    VELMORA_COMPONENT(TrajectorySimulation)
public:
    engine::Vec3 hitPosition{};                   // first contact of the latest path; 0 for none
    engine::Ref<engine::LineRenderer> sightLine;  // the drawn line (scene)
    engine::Ref<PlayerFire> playerFire;           // the launch marker (scene)
    int segmentCount = 20;                        // path points, the start included; at least 1
    float segmentScale = 1.0f;                    // metres per step and per ray cast

    // Volume touched by the latest contact of the path, or null.
    engine::Collider* hitObject() const { return _hitObject.get(); }

    // Predicts the path and hands it to the line; the physics-step hook does only this.
    void simulatePath();
    // The latest path's points (segmentCount of them).
    const std::vector<engine::Vec3>& path() const { return path_; }

    void fixedUpdate() override { simulatePath(); }
    void exposeOperations(engine::Operations& ops) override;
    void exposeFields(engine::Fields& fields) override;

private:
    engine::Ref<engine::Collider> _hitObject;
    std::vector<engine::Vec3> path_;
    bool warned_ = false;
};

}  // namespace velmora
