#pragma once
// Drives a model's animation from named boolean parameters through a state machine
// (AnimatorMachine). The active state changes as soon as a parameter is set, and the
// renderer reads the state's pose and the game seconds spent in it to draw a procedural
// pose. A disabled animator keeps its state (its parameters still change) and re-picks
// its state when enabled again; the front ends draw a disabled animator's model at rest.
//
// An unknown parameter name is ignored with a warning, once per name and animator, as
// common engines do. The latest parameter writes are kept in a short history (newest
// last), so a test can see in which order a game operation set them.
#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/anim/AnimatorMachine.h"

namespace velmora::engine {

class Animator final : public Component {
    VELMORA_COMPONENT(Animator)
public:
    static constexpr std::size_t kHistoryCapacity = 32;

    struct ParameterWrite {
        std::string name;
        bool value = false;
        bool operator==(const ParameterWrite&) const = default;
    };

    Animator();
    explicit Animator(AnimatorMachine machine);
    // A copy keeps the machine, the parameters and the state; its history and warnings
    // start empty and its state clock starts when it joins the scene.
    Animator(const Animator& o);

    // The strikers' machine: parameters backToIdle, readyToServe, serve, ReadyShotFromLeft,
    // shotFromLeft, Multiplier, Run; states Idle, ReadyToServe, Serve, ReadyShot, Swing and
    // Run, picked by those parameters in that order (Multiplier picks nothing).
    static AnimatorMachine strikerMachine();

    // Replaces the machine: parameters reset to false, the entry state becomes active.
    void setMachine(AnimatorMachine machine);
    const AnimatorMachine& machine() const { return machine_; }

    // True when the name is known (the write is made and kept in the history).
    bool setBool(std::string_view name, bool value);
    // A parameter looked up once, for a writer that sets the same ones every frame: valid
    // while machineStamp() stays the same. An unknown name gives an empty one (with the
    // warning), which a write through ignores as setBool does the name.
    class Parameter {
    public:
        Parameter() = default;
        explicit operator bool() const { return entry_ != nullptr; }

    private:
        friend class Animator;
        explicit Parameter(std::pair<const std::string, bool>* entry) : entry_(entry) {}
        std::pair<const std::string, bool>* entry_ = nullptr;
    };
    Parameter parameter(std::string_view name);
    bool setBool(Parameter parameter, bool value);
    // Changes whenever the parameters are made anew (a new machine, a copy); unique across
    // all animators.
    std::uint64_t machineStamp() const { return machineStamp_; }
    // False for an unknown name (with the warning).
    bool getBool(std::string_view name) const;
    bool hasParameter(std::string_view name) const { return params_.count(name) > 0; }

    // The active state's name and pose ("" and Idle for a machine without states).
    const std::string& stateName() const;
    PoseKind pose() const;
    // Game seconds since the active state was entered.
    float stateTime() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);

    // The latest writes, oldest first (at most kHistoryCapacity); valid until the next write.
    std::span<const ParameterWrite> history() const;
    void clearHistory() {
        written_ = 0;
        retired_.clear();
        touch();
    }
    // Changes whenever a parameter write, a history clear or a new machine could have
    // changed what this animator holds; unique across all animators, so a caller can tell
    // that nothing was written since it last looked.
    std::uint64_t writeStamp() const { return writeStamp_; }

protected:
    void onAttach() override;

private:
    void evaluate();
    void enter(int state);
    double now() const;
    void warnUnknown(std::string_view name) const;
    void touch();

    using Params = std::map<std::string, bool, std::less<>>;
    Params::iterator findParameter(std::string_view name);
    void findRuleTargets();

    AnimatorMachine machine_;
    Params params_;
    // Each rule's parameter value (nullptr when the machine lacks it) and state index, found
    // once per machine: the strikers change state several times a second.
    struct RuleTarget {
        const bool* parameter = nullptr;
        int state = -1;
    };
    std::vector<RuleTarget> ruleTargets_;
    // The parameters last found by name, with where the name's text was: the game writes the
    // same few constant names every frame. A hint is only taken when the text still reads
    // the same.
    struct NameHint {
        const char* data = nullptr;
        std::size_t size = 0;
        Params::iterator parameter;
    };
    std::array<NameHint, 8> hints_{};
    std::size_t nextHint_ = 0;
    int state_ = -1;
    double enteredAt_ = 0.0;
    bool clockPending_ = false;  // entered before having an owner: restamp on attach
    bool enabled_ = true;
    // The latest writes as the parameter's name (the key of its entry) and the value, in a
    // ring: write number n (counted since the last clear) sits at n % kHistoryCapacity. A
    // write (the strikers make six a frame) stores two words; the names are only copied out
    // when someone asks for the history.
    struct LoggedWrite {
        const std::string* name = nullptr;
        bool value = false;
    };
    std::array<LoggedWrite, kHistoryCapacity> log_{};
    std::size_t written_ = 0;
    // The entries of machines replaced while their names were still in the log: kept until
    // the log is cleared, so those names stay readable.
    std::vector<Params::node_type> retired_;
    // The history as last copied out, and the write stamp it was copied at.
    mutable std::vector<ParameterWrite> shown_;
    mutable std::uint64_t shownStamp_ = 0;
    mutable std::set<std::string, std::less<>> warned_;
    std::uint64_t writeStamp_ = 0;
    std::uint64_t machineStamp_ = 0;
};

}  // namespace velmora::engine
