#include "match/Player.h"

#include <cstddef>
#include <string>

#include "game/GameManager.h"
#include "game/SavedProgress.h"
#include "match/AnimationController.h"
#include "match/Ballistics.h"
#include "match/CameraMove.h"
#include "match/Opponent.h"
#include "match/ShotTimeActivator.h"
#include "match/SimpleActionExample.h"
#include "match/TargetForceArray.h"
#include "platform/Collider.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Rigidbody.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/TrailRenderer.h"

namespace velmora {

namespace {

// Shot target sets (indices into the player's 15 court points: right 0-5, straight 6-8,
// left 9-14 as the player sees them). A raised power adds the deep points 0, 3, 6, 9, 12.
const std::vector<int> kLeftAtFifty{10, 11, 13, 14};
const std::vector<int> kLeftRaised{9, 10, 11, 12, 13, 14};
const std::vector<int> kStraightAtFifty{7, 8};
const std::vector<int> kStraightRaised{6, 7, 8};
const std::vector<int> kRightAtFifty{1, 2, 4, 5};
const std::vector<int> kRightRaised{0, 1, 2, 3, 4, 5};
const std::vector<int> kNoSet{};

// How long the shot pose is held before the player goes back to idle, seconds.
constexpr double kBackToIdleSeconds = 0.4;
// "forTutorial": the swipe tutorial is on, and over.
constexpr int kSwipeTutorialOn = 2;
constexpr int kSwipeTutorialDone = 3;

}  // namespace

// ---- Creation and the frame ----------------------------------------------------------------

void Player::awake() {
    // A new player starts the exchange and the tutorial steps afresh.
#define VELMORA_RESET_FIELD(type, name, start) name = start;
    VELMORA_PLAYER_CLASS_FIELDS(VELMORA_RESET_FIELD)
#undef VELMORA_RESET_FIELD
    // The controller may wake after us while the scene goes live: look it up in the scene.
    const GameManager* gm = controller();
    if (!gm) gm = scene().findComponent<GameManager>();
    if (gm && gm->ball) ball = gm->ball;
    counterTut = 0;
}

void Player::update() { goTowardsMethod(); }

void Player::onTriggerEnter(engine::Collider& other) {
    if (other.gameObject().name() != "Ball" || !myTurn) return;
    canSwipe = true;
    player_hit = true;
}

void Player::onTriggerExit(engine::Collider& other) {
    if (other.gameObject().name() != "Ball") return;
    canSwipe = false;
    Opponent* opponent = dynamic_cast<Opponent*>(otherPlayer.get());
    if (!opponent)
        if (const GameManager* gm = controller()) opponent = gm->opponentStriker();
    if (opponent) opponent->drawCareerSpeed();
}

// ---- Target sets -------------------------------------------------------------------------

const std::vector<int>& Player::targetSet(const std::string& direction, float powerLevel) {
    const bool atFifty = powerLevel == 50.0f;  // exact, as the skill slider steps by 10
    if (direction == "left") return atFifty ? kLeftAtFifty : kLeftRaised;
    if (direction == "straight") return atFifty ? kStraightAtFifty : kStraightRaised;
    if (direction == "right") return atFifty ? kRightAtFifty : kRightRaised;
    return kNoSet;
}

std::string Player::swipeDirection(float dragAngleDeg) {
    if (dragAngleDeg >= 0.0f && dragAngleDeg <= 80.0f) return "left";
    if (dragAngleDeg > 80.0f && dragAngleDeg <= 100.0f) return "straight";
    if (dragAngleDeg > 100.0f && dragAngleDeg <= 180.0f) return "right";
    return {};  // a downward swipe: no new target
}

float Player::powerLevel() const {
    if (const GameManager* gm = GameManager::instance) return gm->powerLevel();
    if (const GameManager* gm = controller()) return gm->powerLevel();
    return 50.0f;
}

void Player::drawTarget(const std::string& direction) {
    const std::vector<int>& set = targetSet(direction, powerLevel());
    if (set.empty()) return;
    const int k = random().range(0, static_cast<int>(set.size()));
    randomIndex = set[static_cast<std::size_t>(k)];
}

// ---- The shuttle ---------------------------------------------------------------------------

engine::GameObject* Player::shuttle() const {
    if (engine::GameObject* b = ball.get()) return b;
    if (const GameManager* gm = controller()) return gm->ball.get();
    return nullptr;
}

engine::Rigidbody* Player::shuttleBody() {
    engine::GameObject* s = shuttle();
    engine::Rigidbody* body = s ? s->getComponent<engine::Rigidbody>() : nullptr;
    if (!body) warnOnce(warnedNoShuttle_, "no shuttle with a rigid body");
    return body;
}

void Player::switchGravityOn() {
    if (engine::Rigidbody* body = shuttleBody()) body->setUseGravity(true);
}

void Player::playHitSound(float factor) {
    if (GameManager* gm = controller())
        if (engine::AudioSource* hit = gm->hitAudioSource.get()) {
            hit->pitch = factor * 0.5f;
            hit->transform().setPosition(transform().position());
            hit->play();
        }
    if (AnimationController* anim = animation()) anim->shotFromLeft();
}

void Player::launchAndHandOver(float factor) {
    engine::GameObject* target = targetPoint(randomIndex);
    engine::Rigidbody* body = shuttleBody();
    if (!target) {
        engine::logWarning("Player: target point " + std::to_string(randomIndex) +
                           " missing, no launch");
    } else {
        const engine::Vec3 velocity = BallisticVel(*target, shootAngle) * factor;
        if (!isFiniteVelocity(velocity)) {
            engine::logWarning("Player: no launch toward target " + std::to_string(randomIndex) +
                               ", the launch velocity is not a number");
            target = nullptr;
        } else if (body) {
            body->setVelocity(velocity);
        }
    }
    if (!target) {
        // A refused launch is no shot: the turn stays ours and the caught shuttle is let go to
        // fall, so the rally ends on a landing instead of waiting on a shuttle asleep in the
        // air.
        if (body) body->setVelocity({});
        return;
    }

    if (GameManager* gm = controller()) gm->noteShot();
    myTurn = false;
    if (Badminton* other = otherPlayer.get()) other->myTurn = true;
    if (engine::GameObject* s = shuttle())
        if (auto* trail = s->getComponent<engine::TrailRenderer>()) trail->gradient = gradientColor;

    if (CameraMove::cameraMoveScript) CameraMove::cameraMoveScript->target = &gameObject();
    startSequence(BackToIdleSequence());
}

// ---- Shots ---------------------------------------------------------------------------------

void Player::shoot(const std::string& param) {
    const bool left = param == "left";
    if (!left && param != "straight" && param != "right") return;  // nothing at all

    time().timeScale = 1.0f;
    switchGravityOn();
    if (left) engine::logInfo("when your turn in left before condition");

    const GameManager* gm = controller();
    if (!gm) {
        warnOnce(warnedNoControllerForShot_, "no game controller, shots are refused");
        return;
    }
    if (!ShotTimeActivator::readyToShot || gm->isPaused || !myTurn) return;
    if (left) engine::logInfo("when your turn in left");

    hit_value += 1;
    // The left shot leaves the shuttle awake and sounds before the draw, so its pitch comes
    // from the target the previous shot aimed at.
    catchShuttle(shuttle(), shuttleBody(), /*sleep=*/!left);
    if (left) {
        playHitSound(TargetForceArray::forPlayerShot(*this));
        drawTarget(param);
    } else {
        drawTarget(param);
        playHitSound(TargetForceArray::forPlayerShot(*this));
    }
    launchAndHandOver(TargetForceArray::forPlayerShot(*this));
}

void Player::shootq() {
    time().timeScale = 1.0f;

    // The swipe tutorial ends with the first swipe release, even when the shot is refused.
    GameManager* gm = controller();
    if (progress::read(prefs(), progress::forTutorial) == kSwipeTutorialOn && !straight_bool &&
        !right_bool && !left_bool) {
        if (gm)
            for (const engine::Ref<engine::GameObject>* hint :
                 {&gm->straight_t, &gm->right_t, &gm->left_t, &gm->switch_t, &gm->swipe_t})
                if (engine::GameObject* h = hint->get()) h->setActive(false);
        progress::write(prefs(), progress::forTutorial, kSwipeTutorialDone);
    }

    if (!gm) {
        warnOnce(warnedNoControllerForShot_, "no game controller, shots are refused");
        return;
    }
    // No turn test: a swipe just after our own hit, while the shuttle is still in the
    // window, launches it again.
    if (!ShotTimeActivator::readyToShot || gm->isPaused) return;

    catchShuttle(shuttle(), shuttleBody(), /*sleep=*/true);
    drawTarget(swipeDirection(SimpleActionExample::DragAngle));
    if (gm->testing) randomIndex = 0;

    const float factor = TargetForceArray::forPlayerShot(*this);
    playHitSound(factor);
    launchAndHandOver(factor);
}

// ---- Tutorial freezes and the way back to idle ---------------------------------------------

void Player::showTut1() {
    time().timeScale = 0.0f;
    GameManager::thumb_int_tutorials = 2;
}

void Player::showTut2() {
    time().timeScale = 0.0f;
    GameManager::thumb_int_tutorials = 3;
}

void Player::showTut3() {
    time().timeScale = 0.0f;
    GameManager::thumb_int_tutorials = 4;
}

engine::Sequence Player::BackToIdleSequence() {
    co_await engine::seconds(kBackToIdleSeconds);
    if (AnimationController* anim = animation()) anim->idle();
}

// ---- Name tables ---------------------------------------------------------------------------

void Player::exposeOperations(engine::Operations& ops) {
    Badminton::exposeOperations(ops);
    ops.add("shoot", this, &Player::shoot);
    ops.add("shootq", this, &Player::shootq);
    ops.add("showTut1", this, &Player::showTut1);
    ops.add("showTut2", this, &Player::showTut2);
    ops.add("showTut3", this, &Player::showTut3);
    ops.addFunction("BackToIdleSequence", [this] { startSequence(BackToIdleSequence()); });
}

void Player::exposeFields(engine::Fields& fields) {
    Badminton::exposeFields(fields);
    fields.add("canSwipe", canSwipe);
    fields.add("counterTut", counterTut);
}

void Player::registerClassFields() {
    auto& cf = engine::ClassFields::instance();
#define VELMORA_REGISTER_FIELD(type, name, start) cf.add("Player." #name, name);
    VELMORA_PLAYER_CLASS_FIELDS(VELMORA_REGISTER_FIELD)
#undef VELMORA_REGISTER_FIELD
}

}  // namespace velmora
