/*
 * Picks an animation state from boolean parameters and keeps the clock its pose is drawn by.
 * setBool() stores and logs a write and, when the value changed on an enabled animator, has
 * evaluate() walk the rules; enter() then stamps the new state with the game time. Rule targets,
 * name hints and the log all point into the nodes of the parameter map, so whatever replaces the
 * map must find them again or keep the old nodes.
 */
#include "platform/anim/Animator.h"

#include <algorithm>
#include <atomic>  // Required for: std::atomic

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

namespace velmora::engine {

const char* poseName(PoseKind pose) {
    switch (pose) {
        case PoseKind::Idle:
            return "Idle";
        case PoseKind::Run:
            return "Run";
        case PoseKind::Ready:
            return "Ready";
        case PoseKind::Swing:
            return "Swing";
        case PoseKind::Serve:
            return "Serve";
    }
    return "?";
}

namespace {
// One counter serves both the write and the machine stamps of all animators, so no value is handed
// out twice. The first is 1, which leaves 0 for "nothing copied yet" in shownStamp_.
std::atomic<std::uint64_t> lastWriteStamp{0};
}  // namespace

Animator::Animator() : machineStamp_(++lastWriteStamp) { touch(); }

Animator::Animator(AnimatorMachine machine) { setMachine(std::move(machine)); }

void Animator::touch() { writeStamp_ = ++lastWriteStamp; }

Animator::Animator(const Animator& o)
    : Component(o),
      machine_(o.machine_),
      params_(o.params_),
      state_(o.state_),
      clockPending_(true),
      enabled_(o.enabled_) {
    // The source's rule targets point into its own map, so they are looked up afresh in the copied
    // one.
    findRuleTargets();
    touch();
}

AnimatorMachine Animator::strikerMachine() {
    AnimatorMachine m;
    m.parameters = {"backToIdle",   "readyToServe", "serve", "ReadyShotFromLeft",
                    "shotFromLeft", "Multiplier",   "Run"};
    m.states = {{"Idle", PoseKind::Idle},   {"ReadyToServe", PoseKind::Ready},
                {"Serve", PoseKind::Serve}, {"ReadyShot", PoseKind::Ready},
                {"Swing", PoseKind::Swing}, {"Run", PoseKind::Run}};
    // The order is the priority: Run takes effect only while the five parameters before it are
    // false.
    m.rules = {{"backToIdle", "Idle"},    {"readyToServe", "ReadyToServe"},
               {"serve", "Serve"},        {"ReadyShotFromLeft", "ReadyShot"},
               {"shotFromLeft", "Swing"}, {"Run", "Run"}};
    return m;
}

void Animator::setMachine(AnimatorMachine machine) {
    machine_ = std::move(machine);
    // Names the log still shows outlive the old parameters.
    if (written_ > 0)
        while (!params_.empty()) retired_.push_back(params_.extract(params_.begin()));
    // Already empty if the nodes were retired above. extract() moves a node without moving its
    // key, so the name pointers in log_ stay good, where clear() alone would have freed them.
    params_.clear();
    for (const std::string& p : machine_.parameters) params_[p] = false;
    for (const AnimatorRule& r : machine_.rules)
        if (machine_.stateIndex(r.state) < 0)
            logWarning("animator rule names no state: " + r.state);
    findRuleTargets();
    state_ = -1;
    // The first state listed is the entry state; with all parameters false, no rule could pick
    // one.
    enter(machine_.states.empty() ? -1 : 0);
    touch();
}

double Animator::now() const { return hasOwner() ? engine().time().time : 0.0; }

void Animator::warnUnknown(std::string_view name) const {
    if (!warned_.insert(std::string(name)).second) return;
    const std::string owner = hasOwner() ? gameObject().name() : std::string("?");
    logWarning("animator on '" + owner + "' has no parameter '" + std::string(name) + "'");
}

void Animator::findRuleTargets() {
    // The new stamp tells holders of a Parameter that their pointer belongs to an earlier map.
    machineStamp_ = ++lastWriteStamp;
    // The parameters' map is made anew with the machine (or copied with it), so its values
    // stay where they are found here until the next machine; the hints go with the old map.
    ruleTargets_.clear();
    for (const AnimatorRule& r : machine_.rules) {
        const auto it = params_.find(r.parameter);
        ruleTargets_.push_back(
            {it == params_.end() ? nullptr : &it->second, machine_.stateIndex(r.state)});
    }
    hints_.fill(NameHint{});
    nextHint_ = 0;
}

Animator::Params::iterator Animator::findParameter(std::string_view name) {
    // Address and length are compared first because that is cheap; the text must still match, as a
    // buffer may since hold another name. Testing h.data keeps the iterator of an unfilled hint
    // from being read.
    for (const NameHint& h : hints_)
        if (h.data == name.data() && h.size == name.size() && h.data && h.parameter->first == name)
            return h.parameter;
    const auto it = params_.find(name);
    if (it != params_.end()) {
        hints_[nextHint_] = NameHint{name.data(), name.size(), it};
        // Hints are replaced in turn: with eight slots, the ninth name stored takes slot 0 again.
        nextHint_ = (nextHint_ + 1) % hints_.size();
    }
    return it;
}

Animator::Parameter Animator::parameter(std::string_view name) {
    const auto it = findParameter(name);
    if (it == params_.end()) {
        warnUnknown(name);
        return Parameter{};
    }
    return Parameter{&*it};
}

bool Animator::setBool(std::string_view name, bool value) {
    return setBool(parameter(name), value);
}

bool Animator::setBool(Parameter parameter, bool value) {
    auto* const entry = parameter.entry_;
    if (!entry) return false;
    const bool changed = entry->second != value;
    entry->second = value;
    // Writes that change nothing are logged too. Counting from 0, write 32 lands in slot 0 and
    // replaces write 0.
    log_[written_ % kHistoryCapacity] = {&entry->first, value};
    ++written_;
    touch();
    // The strikers set all six parameters every frame; with none changed the state the
    // last evaluation picked still holds.
    if (enabled_ && changed) evaluate();
    return true;
}

std::span<const Animator::ParameterWrite> Animator::history() const {
    // The copy is made again only after something was written, so repeated calls between writes
    // cost no string work.
    if (shownStamp_ != writeStamp_) {
        const std::size_t kept = std::min(written_, kHistoryCapacity);
        shown_.resize(kept);
        for (std::size_t k = 0; k < kept; ++k) {
            // After 40 writes, kept is 32: k = 0 reads write 8 in slot 8, and k = 31 reads write
            // 39 in slot 7.
            const LoggedWrite& w = log_[(written_ - kept + k) % kHistoryCapacity];
            shown_[k].name.assign(*w.name);
            shown_[k].value = w.value;
        }
        shownStamp_ = writeStamp_;
    }
    return shown_;
}

bool Animator::getBool(std::string_view name) const {
    const auto it = params_.find(name);
    if (it == params_.end()) {
        warnUnknown(name);
        return false;
    }
    return it->second;
}

void Animator::evaluate() {
    // The first rule with a true parameter and an existing state wins. If none is found the
    // current state stays, so setting a parameter back to false does not by itself return to the
    // entry state.
    for (const RuleTarget& r : ruleTargets_) {
        if (!r.parameter || !*r.parameter) continue;
        if (r.state < 0) continue;
        // Entering the active state again would restart its clock and so its pose.
        if (r.state != state_) enter(r.state);
        return;
    }
}

void Animator::enter(int state) {
    state_ = state;
    enteredAt_ = now();
    // Without an owner now() gives 0, so the time just stamped is a placeholder until onAttach()
    // enters the state again.
    clockPending_ = !hasOwner();
}

void Animator::onAttach() {
    // Made before it had an object (the usual case): the entry state starts now.
    if (clockPending_) enter(state_);
}

const std::string& Animator::stateName() const {
    // The function returns a reference, so the empty name needs storage that outlives the call.
    static const std::string kNone;
    return state_ >= 0 ? machine_.states[static_cast<std::size_t>(state_)].name : kNone;
}

PoseKind Animator::pose() const {
    return state_ >= 0 ? machine_.states[static_cast<std::size_t>(state_)].pose : PoseKind::Idle;
}

float Animator::stateTime() const { return static_cast<float>(now() - enteredAt_); }

void Animator::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Writes made while disabled changed the parameters without picking a state; this catches up
    // with them.
    if (enabled_) evaluate();
}

}  // namespace velmora::engine
