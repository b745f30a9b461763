/*
 * Fires a copy of the template body at the target when the key is pressed. launch computes and
 * checks the velocity first, then instantiates the copy, sets its velocity and schedules its
 * destruction, so a refused shot leaves nothing in the scene.
 */
#include "match/BallisticTestLauncher.h"

#include "match/Ballistics.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/PhysicsModule.h"
#include "platform/Rigidbody.h"
#include "platform/Scene.h"

namespace velmora {

engine::Vec3 BallisticTestLauncher::BallisticVel(const engine::GameObject& target,
                                                 float angleDeg) const {
    float g = kWorldGravity;
    if (const engine::PhysicsModule* physics = engine::physicsOf(*this))
        g = physics->gravity().length();
    return ballisticVelocity(transform().position(), target.transform().position(), angleDeg, g);
}

void BallisticTestLauncher::launch() {
    const engine::GameObject* target = myTarget.get();
    const engine::GameObject* original = cannonball.get();
    if (!target || !original) {
        engine::logWarning("BallisticTestLauncher: no target or no cannonball to launch");
        return;
    }
    const engine::Vec3 v = BallisticVel(*target, shootAngle);
    // At 30 degrees, a target 5 m away and 4 m below gives 5 - 4 / tan(30) = -1.93 under the
    // square root, hence NaN. A target straight above or below gives zero velocity, which passes
    // this check.
    if (!isFiniteVelocity(v)) {
        engine::logWarning("BallisticTestLauncher: target " + target->name() +
                           " cannot be reached at this angle; launch refused");
        return;
    }
    engine::GameObject& copy =
        scene().instantiate(*original, transform().position(), engine::Quat::identity());
    if (engine::Rigidbody* body = copy.getComponent<engine::Rigidbody>())
        body->setVelocity(v);
    else
        engine::logWarning("BallisticTestLauncher: the cannonball has no rigid body");
    // Also reached when the copy has no rigid body, so a copy that never got a velocity is removed
    // as well.
    scene().destroy(copy, kCopyLifetime);
}

void BallisticTestLauncher::update() {
    if (input().getKeyDown("b")) launch();
}

void BallisticTestLauncher::exposeOperations(engine::Operations& ops) {
    Behaviour::exposeOperations(ops);
    ops.add("launch", this, &BallisticTestLauncher::launch);
}

void BallisticTestLauncher::exposeFields(engine::Fields& fields) {
    Behaviour::exposeFields(fields);
    fields.add("shootAngle", shootAngle);
}

}  // namespace velmora
