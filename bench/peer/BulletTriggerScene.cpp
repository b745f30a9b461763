/*
 * Moves one sphere through motionless trigger boxes in a Bullet collision world and counts how
 * often it enters and leaves one. The constructor fills the world once; each step then places the
 * sphere, runs detection and reduces the contact manifolds to a set of box indices. Comparing that
 * set with the one kept from the step before gives the counts, so every step builds on the last.
 */
#include "peer/BulletTriggerScene.h"

#include <btBulletCollisionCommon.h>

namespace velmora::bench {

BulletTriggerScene::BulletTriggerScene(int boxes)
    : configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      world_(std::make_unique<btCollisionWorld>(dispatcher_.get(), broadphase_.get(),
                                                configuration_.get())),
      boxShape_(std::make_unique<btBoxShape>(
          btVector3(TriggerLayout::kHalfBox, TriggerLayout::kHalfBox, TriggerLayout::kHalfBox))),
      sphereShape_(std::make_unique<btSphereShape>(TriggerLayout::kRadius)) {
    // Bullet keeps a margin around boxes inside their extents; none here, so a box is
    // exactly the volume our world tests.
    boxShape_->setMargin(0.0f);
    // Only active objects get their bounds refreshed each step: the sleeping boxes stay put.
    world_->setForceUpdateAllAabbs(false);
    for (int i = 0; i < boxes; ++i) {
        auto box = std::make_unique<btCollisionObject>();
        box->setCollisionShape(boxShape_.get());
        float x = 0.0f;
        float y = 0.0f;
        float z = 0.0f;
        // Box 163, for example, gets x = 3, z = 1, y = 1.
        TriggerLayout::boxCentre(i, x, y, z);
        btTransform t;
        t.setIdentity();
        t.setOrigin(btVector3(x, y, z));
        // The pose must be set before the box is added: its bounds are computed on adding and, as
        // it sleeps, not refreshed later.
        box->setWorldTransform(t);
        box->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                               btCollisionObject::CF_NO_CONTACT_RESPONSE);
        box->setActivationState(ISLAND_SLEEPING);
        box->setUserIndex(i);
        world_->addCollisionObject(box.get(), btBroadphaseProxy::StaticFilter,
                                   btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        boxes_.push_back(std::move(box));
    }
    sphere_ = std::make_unique<btCollisionObject>();
    sphere_->setCollisionShape(sphereShape_.get());
    sphere_->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT |
                               btCollisionObject::CF_NO_CONTACT_RESPONSE);
    // Bullet skips pairs in which both objects are inactive, so the sphere has to stay active to
    // be tested against sleeping boxes.
    sphere_->setActivationState(DISABLE_DEACTIVATION);
    // Boxes carry indices from 0 up, so a negative one marks the sphere when step() reads a pair.
    sphere_->setUserIndex(-1);
    btTransform t;
    t.setIdentity();
    t.setOrigin(btVector3(x_, 0.0f, 0.0f));
    sphere_->setWorldTransform(t);
    world_->addCollisionObject(sphere_.get(), btBroadphaseProxy::KinematicFilter,
                               btBroadphaseProxy::AllFilter);
}

BulletTriggerScene::~BulletTriggerScene() {
    // The world holds plain pointers, and the members declared after it are destroyed first, so
    // the objects are taken out while they still exist.
    world_->removeCollisionObject(sphere_.get());
    for (auto& box : boxes_) world_->removeCollisionObject(box.get());
}

void BulletTriggerScene::step() {
    // The sign test stops a second reversal while the sphere is still beyond the limit.
    if ((x_ >= TriggerLayout::kTurnHigh && vx_ > 0.0f) ||
        (x_ <= TriggerLayout::kTurnLow && vx_ < 0.0f))
        vx_ = -vx_;
    x_ += vx_ * TriggerLayout::kStep;
    btTransform t;
    t.setIdentity();
    t.setOrigin(btVector3(x_, 0.0f, 0.0f));
    sphere_->setWorldTransform(t);
    world_->updateSingleAabb(sphere_.get());
    world_->performDiscreteCollisionDetection();

    now_.clear();
    const int manifolds = dispatcher_->getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold* pm = dispatcher_->getManifoldByIndexInternal(m);
        bool touching = false;
        // A manifold may exist for a pair that is merely close, with no contacts or only ones at a
        // positive distance.
        for (int c = 0; c < pm->getNumContacts() && !touching; ++c)
            touching = pm->getContactPoint(c).getDistance() <= 0.0f;
        if (!touching) continue;
        // Either body of the pair may be the sphere; the one with the non-negative index is the
        // box.
        const int a = pm->getBody0()->getUserIndex();
        now_.insert(a >= 0 ? a : pm->getBody1()->getUserIndex());
    }
    for (int i : now_)
        if (!inside_.count(i)) ++counts_.entries;
    for (int i : inside_)
        if (!now_.count(i)) ++counts_.exits;
    // With {3} before and {4} now, one entry and one exit were counted; {4} becomes the state for
    // the next step.
    std::swap(inside_, now_);
}

}  // namespace velmora::bench
