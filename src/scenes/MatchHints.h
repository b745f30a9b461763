#pragma once
// The match screen's tutorial hints and its help button, on the gameplay panel above the
// shot controls. Each hint is a card with a short instruction (its own text, so a state dump
// shows it under the hint's name) and a sign drawn from pictures painted at start:
//   "swipe_t"    - "Swipe up to hit": an arrow up from the shot control and, on the control,
//                  the pulsing hand "thumb_anim" (a child of the hint that its HintHand
//                  shows with it; the first drag on the control hides it);
//   "straight_t" - "Swipe up to hit straight", an arrow up;
//   "left_t"     - "Swipe up-right to hit left", an arrow up and to the right;
//   "right_t"    - "Swipe up-left to hit right", an arrow up and to the left;
//   "switch_t"   - "Tap CONTROLS to switch", an arrow up to the control-switch button.
// The hints are built hidden: the match set-up shows "swipe_t" while the swipe tutorial is
// pending, and the first swipe shot hides them all. None takes the pointer, so a swipe that
// starts under a hint reaches the shot control.
//
// "help_btn" is a card on the left of the screen that says how to hit; tapping it sends the
// command key "help_btn" (it hides, and "help" is written 2). Its HideHelpButton decides at
// its start whether it shows.
#include "platform/Math.h"

namespace velmora {

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

class GameManager;

struct MatchHints {
    engine::GameObject* straight_t = nullptr;
    engine::GameObject* right_t = nullptr;
    engine::GameObject* left_t = nullptr;
    engine::GameObject* switch_t = nullptr;
    engine::GameObject* swipe_t = nullptr;
    engine::GameObject* thumb_anim = nullptr;
    engine::GameObject* help_btn = nullptr;
};

// Builds the hints and the help button under `parent` (the gameplay panel of the match
// canvas, after the shot controls so they draw on top); the help button's key goes to `gm`.
// Laid out for a 1280 x 720 reference canvas.
MatchHints buildMatchHints(engine::Scene& scene, engine::GameObject& parent, GameManager& gm);

}  // namespace velmora
