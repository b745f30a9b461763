/*
 * Runs a striker toward the point its opponent aimed at and passes the turn when the shuttle is
 * hit. While myTurn is set, goTowardsMethod looks up the goal through the other striker's
 * randomIndex and target list, steps toward it and requests the ready pose on arrival. hitRoutine
 * has catchShuttle place the shuttle, draws a new randomIndex and hands myTurn over, which starts
 * the other striker's run. The two strikers therefore need otherPlayer set on both sides.
 */
#include "match/Badminton.h"

#include <optional>
#include <string>

#include "game/GameManager.h"
#include "match/AnimationController.h"
#include "match/Ballistics.h"
#include "platform/GameTime.h"
#include "platform/Log.h"
#include "platform/PhysicsModule.h"
#include "platform/Random.h"
#include "platform/Rigidbody.h"
#include "platform/Scene.h"
#include "platform/audio/AudioSource.h"

namespace velmora {

std::optional<int> Badminton::speedBandStart(float level) {
    if (level == 50.0f) return 0;
    if (level == 60.0f) return 3;
    if (level == 70.0f) return 6;
    if (level == 80.0f) return 9;
    if (level == 90.0f) return 12;
    // Shares the band of 90, so the highest index drawn is 14 and 15 entries cover all the levels.
    if (level == 100.0f) return 12;
    return std::nullopt;
}

engine::Vec3 Badminton::BallisticVel(const engine::GameObject& target, float angleDeg) const {
    float g = kWorldGravity;
    // Only the length is passed on, so the direction of the configured gravity plays no part;
    // without a physics module the constant stands in.
    if (const engine::PhysicsModule* physics = engine::physicsOf(*this))
        g = physics->gravity().length();
    return ballisticVelocity(transform().position(), target.transform().position(), angleDeg, g);
}

engine::GameObject* Badminton::targetPoint(int index) const {
    if (index < 0 || index >= static_cast<int>(forceLookAtDirections.size())) return nullptr;
    return forceLookAtDirections[static_cast<std::size_t>(index)].get();
}

GameManager* Badminton::controller() const { return GameManager::gameMangaerScript; }

AnimationController* Badminton::animation() const {
    // Asked several times a frame; the answer changes only with the scene's structure.
    const std::uint64_t stamp = gameObject().scene().structureStamp();
    // A search that found nothing is remembered too: null is returned until the structure stamp
    // changes.
    if (stamp != animationStamp_) {
        animation_ = gameObject().getComponentInChildren<AnimationController>();
        animationStamp_ = stamp;
    }
    return animation_;
}

void Badminton::warnOnce(bool& flag, const std::string& what) const {
    if (flag) return;
    flag = true;
    engine::logWarning(std::string(typeName()) + " on " + gameObject().name() + ": " + what);
}

void Badminton::goTowardsMethod() {
    const GameManager* gm = controller();
    if (!gm) {
        warnOnce(warnedNoController_, "no game controller");
        return;
    }
    if (gm->isPaused) return;

    if (!myTurn) {
        // At the rest spot the striker idles; it is never walked back to it.
        const engine::GameObject* rest = defaultPosition.get();
        if (rest &&
            engine::distance(transform().position(), rest->transform().position()) < kArrivalRadius)
            if (AnimationController* anim = animation()) anim->idle();
        return;
    }

    // The index refers to the other striker's own list, so index and list must come from the same
    // object.
    const Badminton* other = otherPlayer.get();
    const engine::GameObject* goalObject = other ? other->targetPoint(other->randomIndex) : nullptr;
    if (!goalObject) {
        warnOnce(warnedNoGoal_, "no point to run to");
        return;
    }
    const engine::Vec3 goal = goalObject->transform().position();

    const GameManager* skills = GameManager::instance ? GameManager::instance : gm;
    const float level = skills->movementLevel();
    if (const std::optional<int> v = speedBandStart(level)) {
        // The whole band must exist before drawing: level 80 starts at 9 and draws from 9 to 11,
        // so it needs 12 entries. With fewer, the step is skipped but the arrival check below
        // still runs.
        if (static_cast<int>(speed_Player.size()) < *v + 3) {
            warnOnce(warnedNoSpeeds_,
                     "speed_Player has fewer than " + std::to_string(*v + 3) + " entries");
        } else {
            // x and z each advance with their own speed draw, both from the unmoved
            // position, so the path bends when the draws differ.
            const float dt = time().deltaTime;  // scaled: no running while time stands still
            // With the goal 3 away in x and 4 in z at equal height, draws giving steps of 1 and 2
            // move the striker 0.6 in x and 1.6 in z.
            const engine::Vec3 from = transform().position();
            const int k1 = random().range(*v, *v + 3);
            const float x =
                engine::moveTowards(from, goal, dt * speed_Player[static_cast<std::size_t>(k1)]).x;
            const int k2 = random().range(*v, *v + 3);
            const float z =
                engine::moveTowards(from, goal, dt * speed_Player[static_cast<std::size_t>(k2)]).z;
            // The height is fixed here while arrival is measured in three dimensions, so a goal
            // counts as reached only if its own height is within 1 of 3.06.
            transform().setPosition({x, kStrikerHeight, z});
        }
    }

    // Checked on every frame of the turn, also when the level lets the striker stand.
    if (engine::distance(transform().position(), goal) < kArrivalRadius)
        if (AnimationController* anim = animation()) anim->readyToShotFromLeft();
}

// Past the gate the result is true even when the body or the hit point is missing: that is only
// logged, and the turn still passes.
bool Badminton::hitRoutine(engine::GameObject& other) {
    GameManager* gm = controller();
    if (!gm) {
        warnOnce(warnedNoController_, "no game controller");
        return false;
    }
    if (gm->isPaused || other.name() != "Ball") return false;

    if (engine::AudioSource* hit = gm->hitAudioSource.get()) hit->stop();

    // Catch the shuttle, released with no motion left.
    engine::Rigidbody* body = other.getComponent<engine::Rigidbody>();
    if (!body) warnOnce(warnedNoBody_, "the shuttle has no rigid body");
    if (!catchShuttle(&other, body, /*sleep=*/true)) warnOnce(warnedNoHitPoint_, "no hitPoint");

    // Chosen before the turn changes hands, since the other striker runs to this point as soon as
    // its myTurn is set.
    randomIndex = random().range(0, static_cast<int>(forceLookAtDirections.size()));

    myTurn = false;
    if (Badminton* o = otherPlayer.get()) o->myTurn = true;
    return true;
}

bool Badminton::catchShuttle(engine::GameObject* shuttle, engine::Rigidbody* body, bool sleep) {
    if (body) body->setKinematic(true);
    if (engine::GameObject* marker = forceDirection.get())
        marker->transform().setPosition(transform().position());
    if (body) {
        // Released before the hit point is looked up, so a missing hit point does not leave the
        // shuttle kinematic.
        body->setKinematic(false);
        if (sleep) body->sleep();
    }
    const engine::GameObject* hp = hitPoint.get();
    if (!shuttle || !hp) return false;
    shuttle->transform().setPosition(hp->transform().position());
    return true;
}

void Badminton::exposeOperations(engine::Operations& ops) {
    Behaviour::exposeOperations(ops);
    ops.add("goTowardsMethod", this, &Badminton::goTowardsMethod);
}

void Badminton::exposeFields(engine::Fields& fields) {
    Behaviour::exposeFields(fields);
    fields.add("shootAngle", shootAngle);
    fields.add("myTurn", myTurn);
    fields.add("randomIndex", randomIndex);
}

}  // namespace velmora
