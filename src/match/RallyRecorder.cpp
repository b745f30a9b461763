/*
 * Builds the current track frame by frame and hands it over whole, so readers of the last rally do
 * not see one that is half recorded. lateUpdate drives everything: it opens a track, appends a
 * sample, starts the tail when the gate closes, and calls finishRally when the tail runs out or
 * the shuttle is put away. The strikers' animation flags come from parameterBits, which keeps one
 * cached reading per striker.
 */
#include "match/RallyRecorder.h"

#include <string>

#include "game/GameManager.h"
#include "platform/Engine.h"
#include "platform/GameTime.h"
#include "platform/Rigidbody.h"
#include "platform/Scene.h"
#include "platform/anim/Animator.h"

namespace velmora {

namespace {

RallyRecorder::Pose poseOf(const engine::GameObject& o) {
    return {o.transform().position(), o.transform().rotation()};
}

}  // namespace

// The cached animator pointer is replaced when the striker or the scene stamp differs, before it
// is followed. A model without an animator is remembered too, so the search is not repeated every
// frame.
std::uint32_t RallyRecorder::parameterBits(const engine::GameObject& striker,
                                           AnimationWatch& watch) const {
    const std::uint64_t sceneStamp = striker.scene().structureStamp();
    if (!watch.read || watch.striker != &striker || watch.sceneStamp != sceneStamp) {
        watch = AnimationWatch{};
        watch.striker = &striker;
        watch.animator = striker.getComponentInChildren<engine::Animator>();
        watch.sceneStamp = sceneStamp;
    } else if (!watch.animator || watch.animator->writeStamp() == watch.writeStamp) {
        return watch.bits;
    }
    watch.read = true;
    watch.bits = 0;
    const engine::Animator* animator = watch.animator;
    if (!animator) return 0;
    watch.writeStamp = animator->writeStamp();
    const auto& names = animator->machine().parameters;
    // Bit k stands for parameter k, so parameters 0 and 2 alone give 5. The mask has 32 bits;
    // parameters past those are not recorded.
    for (std::size_t k = 0; k < names.size() && k < 32; ++k)
        if (animator->getBool(names[k])) watch.bits |= 1u << k;
    return watch.bits;
}

bool RallyRecorder::gateOpen() const {
    const GameManager* gm = GameManager::instance;
    return gm && !gm->isPaused;
}

bool RallyRecorder::shuttleInPlay() const {
    const engine::GameObject* shuttle = ball.get();
    if (!shuttle || !shuttle->activeInHierarchy()) return false;
    const engine::Rigidbody* body = shuttle->getComponent<engine::Rigidbody>();
    return body && !body->isKinematic();
}

void RallyRecorder::append(const Sample& sample) {
    current_.push_back(sample);
    while (current_.size() > kMaxFrames) current_.pop_front();
}

RallyRecorder::Sample RallyRecorder::sampleScene() const {
    Sample s;
    s.time = time().time;
    if (const engine::GameObject* shuttle = ball.get()) {
        s.shuttle = poseOf(*shuttle);
        // The shuttle's own object keeps its turn; its feathers follow the flight.
        for (const engine::GameObject* child : shuttle->children())
            if (child->name() == "feathers") s.shuttle.rotation = child->transform().rotation();
    }
    if (const engine::GameObject* p = player.get()) {
        s.player = poseOf(*p);
        s.playerAnimation = parameterBits(*p, playerWatch_);
    }
    if (const engine::GameObject* o = opponent.get()) {
        s.opponent = poseOf(*o);
        s.opponentAnimation = parameterBits(*o, opponentWatch_);
    }
    return s;
}

void RallyRecorder::finishRally() {
    tail_ = false;
    recording = false;
    if (current_.empty()) return;
    // Swapping and then clearing drops the older rally's samples without copying the new ones.
    last_.swap(current_);
    current_.clear();
    recordedFrames = static_cast<int>(last_.size());
    ++rallies_;
}

// After the per-frame hooks: the frame's poses are final.
void RallyRecorder::lateUpdate() {
    const float dt = time().deltaTime;
    // A frozen game (the pause, a hint, a replay being watched) adds nothing.
    if (dt <= 0.0f) return;
    const bool open = gateOpen();
    if (!recording && open && shuttleInPlay()) {
        // The serve: a new track.
        current_.clear();
        recording = true;
        tail_ = false;
    }
    if (!recording) return;
    // A shuttle put away (the menus, a match left midway) ends the rally as it stands.
    const engine::GameObject* shuttle = ball.get();
    if (!shuttle || !shuttle->activeInHierarchy()) {
        finishRally();
        return;
    }
    append(sampleScene());
    // Set once per track, and the countdown already loses dt in this frame: with 0.25 s frames 0.8
    // goes to 0.55, 0.3, 0.05 and -0.2, so the tail holds four samples.
    if (!open && !tail_) {
        tail_ = true;
        tailLeft_ = kTailSeconds;
    }
    if (tail_) {
        tailLeft_ -= dt;
        if (tailLeft_ <= 0.0f) finishRally();
    }
}

void RallyRecorder::exposeFields(engine::Fields& fields) {
    Behaviour::exposeFields(fields);
    fields.add("recordedFrames", recordedFrames);
    fields.add("recording", recording);
}

}  // namespace velmora
