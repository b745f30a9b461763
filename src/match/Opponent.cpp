/*
 * Plays the opponent's side of the rally. A zone entry and a serve hand-over both lead to
 * returnShuttle, which passes the gate, works out the force factor, sounds the hit and launches
 * toward the target point. Whether the launch succeeded then decides if a shot is counted and the
 * player starts running, or if the shuttle is dropped. Leaving the zone restores the colour and
 * later resets the hit state shared through Player.
 */
#include "match/Opponent.h"

#include <cstddef>
#include <optional>
#include <string>

#include "game/GameManager.h"
#include "match/AnimationController.h"
#include "match/Ballistics.h"
#include "match/CameraMove.h"
#include "match/FloatFormat.h"
#include "match/Player.h"
#include "match/TargetForceArray.h"
#include "platform/Collider.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Rigidbody.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TrailRenderer.h"

namespace velmora {

namespace {

void tint(engine::GameObject& striker, engine::Color colour) {
    if (auto* mesh = striker.getComponentInChildren<engine::MeshRenderer>())
        mesh->material().color = colour;
}

}  // namespace

void Opponent::awake() { checkTrigValue = 0; }

void Opponent::update() { goTowardsMethod(); }

void Opponent::onTriggerEnter(engine::Collider& other) { returnShuttle(other.gameObject()); }

void Opponent::returnShuttle(engine::GameObject& other) {
    // Gate and name only: a shuttle that re-enters after our own return is returned again.
    if (!hitRoutine(other)) return;
    checkTrigValue += 1;

    const float factor = TargetForceArray::forOpponentShot(*this);
    GameManager* gm = controller();
    if (gm)
        if (engine::AudioSource* hit = gm->hitAudioSource.get()) {
            // At or below a factor of 0.4 this is zero or negative; the audio layer copes.
            hit->pitch = factor * 0.5f - 0.2f;
            // Player shots use this same audio source, so it is moved to this striker before it
            // plays.
            hit->transform().setPosition(transform().position());
            hit->play();
        }
    if (AnimationController* anim = animation()) anim->shotFromLeft();

    engine::GameObject* target = targetPoint(randomIndex);
    auto* body = other.getComponent<engine::Rigidbody>();
    bool launched = false;
    if (target) {
        // The factor scales the whole vector, so a positive one changes the launch speed but keeps
        // its direction.
        const engine::Vec3 velocity = BallisticVel(*target, shootAngle) * factor;
        // Tested after scaling, so a factor that is not finite is caught as well as an arc without
        // a usable solution.
        if (!isFiniteVelocity(velocity)) {
            engine::logWarning("Opponent: no launch toward target " + std::to_string(randomIndex) +
                               ", the launch velocity is not a number");
        } else if (body) {
            body->setVelocity(velocity);
            launched = true;
        }
    } else {
        engine::logWarning("Opponent: target point " + std::to_string(randomIndex) +
                           " missing, no launch");
    }
    // Without a rigid body there is nothing to drop, so this branch then leaves the turns alone.
    if (!launched && body) {
        // A refused launch is no shot: the turn comes back to us and the caught shuttle is let
        // go to fall on our half, so the rally ends on a landing instead of stalling.
        body->setVelocity({});
        myTurn = true;
        if (Badminton* pl = otherPlayer.get()) pl->myTurn = false;
    }
    if (launched && gm) gm->noteShot();
    // A missing target point is null here, which clears the camera's target too.
    if (CameraMove::cameraMoveScript) CameraMove::cameraMoveScript->target = target;

    engine::logInfo("multiplier: " + formatFloat(factor));

    if (auto* trail = other.getComponent<engine::TrailRenderer>()) trail->gradient = gradientColor;
    tint(gameObject(), readyToShotColor);
    if (Badminton* pl = otherPlayer.get(); pl && launched)
        if (AnimationController* anim = pl->animation()) anim->run();
}

void Opponent::onTriggerExit(engine::Collider& other) {
    if (other.gameObject().name() != "Ball") return;
    // Ends the ready colour that returnShuttle set, so the tint lasts while the shuttle is in the
    // zone.
    tint(gameObject(), defaultColor);
    startSequence(forResetValues());
}

engine::Sequence Opponent::forResetValues() {
    co_await engine::seconds(0.5);
    // Both are class-wide fields that FoulDetector::delayAdd sets to the same values, so the two
    // delayed resets may overlap in either order.
    Player::hit_value = 1;
    Player::player_hit = false;
}

void Opponent::drawCareerSpeed() {
    GameManager* gm = GameManager::instance;
    if (!gm) return;
    const std::optional<int> base = speedBandStart(gm->movementLevel());
    if (!base) return;  // a level outside the table draws nothing
    // The upper bound is exclusive, as Player::drawTarget also relies on, so a band has three
    // entries: a start of 6 draws 6, 7 or 8.
    const int k = random().range(*base, *base + 3);
    // An index outside the table keeps the previous speed. The sign is tested before the cast
    // because a negative value would wrap to a huge index.
    if (k < 0 || static_cast<std::size_t>(k) >= gm->opponentSpeeds.size()) return;
    speed = gm->opponentSpeeds[static_cast<std::size_t>(k)];
}

void Opponent::exposeOperations(engine::Operations& ops) {
    Badminton::exposeOperations(ops);
    ops.add("drawCareerSpeed", this, &Opponent::drawCareerSpeed);
    // The operation passes the sequence to startSequence, as the zone exit does, so a call by name
    // gets the same half-second delay.
    ops.addFunction("forResetValues", [this] { startSequence(forResetValues()); });
}

void Opponent::exposeFields(engine::Fields& fields) {
    Badminton::exposeFields(fields);
    fields.add("readyToShotColor", readyToShotColor);
    fields.add("defaultColor", defaultColor);
    fields.add("checkTrigValue", checkTrigValue);
    fields.add("speed", speed);
}

}  // namespace velmora
