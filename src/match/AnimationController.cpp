/*
 * Turns each animation request into a round of bool writes on the animator, with the requested
 * parameter true and the other five false. The public requests all go through one method, which
 * remembers the last round's animator, request and write stamp. That memory lets a repeated
 * request stop early once further rounds would change nothing.
 */
#include "match/AnimationController.h"

#include <array>

#include "platform/GameObject.h"
#include "platform/Log.h"

namespace velmora {

std::string_view parameterName(perameters p) {
    switch (p) {
        case perameters::backToIdle:
            return "backToIdle";
        case perameters::readyToServe:
            return "readyToServe";
        case perameters::serve:
            return "serve";
        case perameters::ReadyShotFromLeft:
            return "ReadyShotFromLeft";
        case perameters::shotFromLeft:
            return "shotFromLeft";
        case perameters::Multiplier:
            return "Multiplier";
        case perameters::Run:
            return "Run";
    }
    return "";
}

void AnimationController::only(perameters on) {
    // Multiplier is left out, so no request here touches it. Position i in this list pairs with
    // parameters_[i], so both must keep the same order and size.
    static constexpr std::array<perameters, 6> kOrder = {
        perameters::backToIdle,        perameters::readyToServe, perameters::serve,
        perameters::ReadyShotFromLeft, perameters::shotFromLeft, perameters::Run};
    engine::Animator* a = animator.get();
    if (!a) {
        if (warnedNoAnimator_) return;
        warnedNoAnimator_ = true;
        engine::logWarning("AnimationController on " + gameObject().name() + ": no animator");
        return;
    }
    // A repeat needs the same animator, the same request and an unchanged write stamp; if the
    // stamp has moved since the last round, the parameters are written again.
    const bool again =
        a == settledAnimator_ && on == settledOn_ && a->writeStamp() == settledStamp_;
    // The same request writes the same entries every time: once it has written a full
    // history's worth in a row (or writes none at all), the history holds nothing else and
    // another round would leave it as it is.
    if (again && (lastWrites_ == 0 || writtenInARow_ >= engine::Animator::kHistoryCapacity)) return;
    // The six parameters are looked up once per machine, not by name on every write.
    if (a != parametersOf_ || a->machineStamp() != parametersStamp_) {
        for (std::size_t i = 0; i < kOrder.size(); ++i)
            parameters_[i] = a->parameter(parameterName(kOrder[i]));
        parametersOf_ = a;
        parametersStamp_ = a->machineStamp();
    }
    std::size_t writes = 0;
    for (std::size_t i = 0; i < kOrder.size(); ++i)
        writes += a->setBool(parameters_[i], kOrder[i] == on) ? 1 : 0;
    // Repeats add up: rounds of six writes count 6, 12, 18 until the history capacity is reached.
    // A round that is not a repeat restarts the count at its own writes.
    writtenInARow_ = again ? writtenInARow_ + writes : writes;
    lastWrites_ = writes;
    settledAnimator_ = a;
    settledOn_ = on;
    // Taken after the writes, so this round's own changes do not make the next identical request
    // look new.
    settledStamp_ = a->writeStamp();
}

void AnimationController::idle() { only(perameters::backToIdle); }
// Same request as idle, so alternating the two still counts as repeating.
void AnimationController::resetAnimator() { only(perameters::backToIdle); }
void AnimationController::run() { only(perameters::Run); }
void AnimationController::readyToServe() { only(perameters::readyToServe); }
void AnimationController::serve() { only(perameters::serve); }
void AnimationController::readyToShotFromLeft() { only(perameters::ReadyShotFromLeft); }
void AnimationController::shotFromLeft() { only(perameters::shotFromLeft); }

void AnimationController::exposeOperations(engine::Operations& ops) {
    Behaviour::exposeOperations(ops);
    ops.add("idle", this, &AnimationController::idle);
    ops.add("resetAnimator", this, &AnimationController::resetAnimator);
    ops.add("run", this, &AnimationController::run);
    ops.add("readyToServe", this, &AnimationController::readyToServe);
    ops.add("serve", this, &AnimationController::serve);
    ops.add("readyToShotFromLeft", this, &AnimationController::readyToShotFromLeft);
    ops.add("shotFromLeft", this, &AnimationController::shotFromLeft);
}

}  // namespace velmora
