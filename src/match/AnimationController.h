#pragma once
// Puts a striker's model into one animation state at a time: each operation sets exactly
// one of the state machine's boolean parameters true and the others false, always in the
// order backToIdle, readyToServe, serve, ReadyShotFromLeft, shotFromLeft, Run (the
// Multiplier parameter is never touched).
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/Behaviour.h"
#include "platform/Ref.h"
#include "platform/anim/Animator.h"

namespace velmora {

// The state machine's parameters; their names are the parameter names of the model.
enum class perameters {
    backToIdle = 0,
    readyToServe = 1,
    serve = 2,
    ReadyShotFromLeft = 3,
    shotFromLeft = 4,
    Multiplier = 5,  // never set
    Run = 6,
};

// The parameter's name in the state machine.
std::string_view parameterName(perameters p);

class AnimationController final : public engine::Behaviour {
    VELMORA_COMPONENT(AnimationController)
public:
    // The striker model's state machine (scene).
    engine::Ref<engine::Animator> animator;

    void idle();
    void resetAnimator();
    void run();
    void readyToServe();
    void serve();
    void readyToShotFromLeft();
    void shotFromLeft();

    void exposeOperations(engine::Operations& ops) override;

private:
    // Sets the six parameters, `on` true and the rest false, in the fixed order.
    void only(perameters on);
    bool warnedNoAnimator_ = false;  // a missing animator is logged once, not every frame
    // The strikers ask for the same state every frame. Once the same request has been
    // written often enough that the animator's whole history is made of it, and nothing
    // else wrote since, writing it again would change nothing: parameters, state and
    // history stay as they are. These remember the last request to see that.
    const engine::Animator* settledAnimator_ = nullptr;
    std::uint64_t settledStamp_ = 0;
    perameters settledOn_ = perameters::Multiplier;
    std::size_t writtenInARow_ = 0;  // history entries the same request wrote in a row
    std::size_t lastWrites_ = 0;     // entries its last round wrote
    // The animator's six parameters in the write order, as found for `parametersOf_` under
    // its machine stamp `parametersStamp_`.
    std::array<engine::Animator::Parameter, 6> parameters_{};
    const engine::Animator* parametersOf_ = nullptr;
    std::uint64_t parametersStamp_ = 0;
};

}  // namespace velmora
