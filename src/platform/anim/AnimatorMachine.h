#pragma once
// The description of an animation state machine: its boolean parameters, its states
// (each with the procedural pose the renderer draws for it) and the rule that picks the
// active state: the first rule, in order, whose parameter is true names the state; when
// no rule's parameter is true the current state stays.
#include <string>
#include <vector>

namespace velmora::engine {

// The procedural poses the front ends know how to draw.
enum class PoseKind { Idle, Run, Ready, Swing, Serve };

struct AnimatorStateDef {
    std::string name;
    PoseKind pose = PoseKind::Idle;
};

struct AnimatorRule {
    std::string parameter;
    std::string state;
};

struct AnimatorMachine {
    std::vector<std::string> parameters;   // all start false
    std::vector<AnimatorStateDef> states;  // the first is the entry state
    std::vector<AnimatorRule> rules;       // in priority order

    // Index of the state of that name, or -1.
    int stateIndex(const std::string& name) const {
        for (std::size_t i = 0; i < states.size(); ++i)
            if (states[i].name == name) return static_cast<int>(i);
        return -1;
    }
};

// "Idle", "Run", ...
const char* poseName(PoseKind pose);

}  // namespace velmora::engine
