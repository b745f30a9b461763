/*
 * Points the feathers child along the shuttle's velocity every frame, with the velocity
 * computation open to other callers as a static function. The update passes in its cached body,
 * while the public form looks the body up.
 */
#include "match/ShuttleEffect.h"

#include "game/GameManager.h"
#include "match/Ballistics.h"
#include "platform/Engine.h"
#include "platform/Rigidbody.h"

namespace velmora {

engine::Vec3 ShuttleEffect::flightVelocity(const engine::GameObject& shuttle) {
    return flightVelocity(shuttle, shuttle.getComponent<engine::Rigidbody>());
}

engine::Vec3 ShuttleEffect::flightVelocity(const engine::GameObject& shuttle,
                                           const engine::Rigidbody* body) {
    if (!body) return {};
    engine::Vec3 relative{};
    // Without an owner the offset stays zero, so the velocity is taken at the shuttle's own
    // origin.
    if (const GameManager* gm = GameManager::instance; gm && gm->hasOwner())
        relative = gm->transform().position();
    return body->getPointVelocity(shuttle.transform().transformPoint(relative));
}

void ShuttleEffect::update() {
    engine::GameObject* f = feathers.get();
    if (!f) return;
    const engine::Vec3 v = flightVelocity(gameObject(), body_.get(gameObject()));
    // At rest (or with a broken velocity) the feathers keep their last orientation.
    if (!isFiniteVelocity(v) || v.normalized() == engine::Vec3{}) return;
    f->transform().setForward(v);
}

}  // namespace velmora
