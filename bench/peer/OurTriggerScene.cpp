/*
 * Runs the trigger layout in the engine's PhysicsWorld, which moves the sphere itself by its
 * velocity and reports enter and exit events that each step adds to the running counts.
 */
#include "peer/OurTriggerScene.h"

namespace velmora::bench {

using engine::Vec3;

OurTriggerScene::OurTriggerScene(int boxes) {
    for (int i = 0; i < boxes; ++i) {
        engine::ShapeDef box;
        box.isTrigger = true;
        TriggerLayout::boxCentre(i, box.position.x, box.position.y, box.position.z);
        const float h = TriggerLayout::kHalfBox;
        box.halfExtents = {h, h, h};
        world_.createShape(box);
    }
    engine::BodyDef body;
    body.useGravity = false;
    body.drag = 0.0f;
    body.position = {TriggerLayout::kTurnLow, 0.0f, 0.0f};
    body.velocity = {TriggerLayout::kSpeed, 0.0f, 0.0f};
    sphere_ = world_.createBody(body);
    engine::ShapeDef ball;
    ball.type = engine::ShapeType::Sphere;
    ball.radius = TriggerLayout::kRadius;
    // Passing the body ties the shape to it, so the sphere travels with the body; the boxes are
    // created without one.
    world_.createShape(ball, sphere_);
}

void OurTriggerScene::step() {
    const Vec3 p = world_.position(sphere_);
    const Vec3 v = world_.velocity(sphere_);
    // Turned before the world steps, and only while heading outwards, so a sphere still past the
    // limit is not turned twice.
    if ((p.x >= TriggerLayout::kTurnHigh && v.x > 0.0f) ||
        (p.x <= TriggerLayout::kTurnLow && v.x < 0.0f))
        world_.setVelocity(sphere_, {-v.x, 0.0f, 0.0f});
    world_.step(TriggerLayout::kStep);
    for (const engine::TriggerEvent& e : world_.triggerEvents()) {
        if (e.kind == engine::TriggerEventKind::Enter)
            ++counts_.entries;
        else
            ++counts_.exits;
    }
}

}  // namespace velmora::bench
