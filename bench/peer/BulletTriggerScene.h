#pragma once
// The trigger scene in Bullet, set up the way its manual advises for static triggers: a
// collision world on a dynamic-AABB-tree broadphase; the boxes static collision objects
// with no contact response, asleep, in the static filter group (so static pairs are never
// made), their bounds not refreshed each step (setForceUpdateAllAabbs(false)); the sphere a
// kinematic object moved by placement each step. Overlaps are read from the dispatcher's manifolds
// after each step (a pair overlaps when a contact point is at distance <= 0) and turned into
// entries and exits by comparing with the last step.
#include <memory>
#include <set>
#include <vector>

#include "peer/TriggerLayout.h"

class btBroadphaseInterface;
class btCollisionConfiguration;
class btCollisionDispatcher;
class btCollisionObject;
class btCollisionShape;
class btCollisionWorld;

namespace velmora::bench {

class BulletTriggerScene {
public:
    explicit BulletTriggerScene(int boxes);
    ~BulletTriggerScene();
    BulletTriggerScene(const BulletTriggerScene&) = delete;
    BulletTriggerScene& operator=(const BulletTriggerScene&) = delete;
    void step();
    const TriggerCounts& counts() const { return counts_; }

private:
    std::unique_ptr<btCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btCollisionWorld> world_;
    std::unique_ptr<btCollisionShape> boxShape_;
    std::unique_ptr<btCollisionShape> sphereShape_;
    std::vector<std::unique_ptr<btCollisionObject>> boxes_;
    std::unique_ptr<btCollisionObject> sphere_;
    float x_ = TriggerLayout::kTurnLow;
    float vx_ = TriggerLayout::kSpeed;
    std::set<int> inside_;  // box indices overlapping after the last step
    std::set<int> now_;     // scratch
    TriggerCounts counts_{};
};

}  // namespace velmora::bench
