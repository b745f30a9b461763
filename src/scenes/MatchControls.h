#pragma once
// The match screen's two control overlays, of which the control mode shows one:
//   "full_btns" - the three shot buttons "shootLeft", "shootStraight" and "shootRight",
//                 each calling the player's `shoot` with "left", "straight" or "right";
//   "touch_btn" - the draggable shot control "shootBtn" (the touch-gesture layer and the
//                 SimpleActionExample behaviour) with its gesture readout label "text"
//                 (a developer's readout, hidden) and the glow "shootBtnGlow" behind it.
// The shot control's gesture moments are wired to SimpleActionExample by name, as a scene
// would: ChangeColor and TimePressed on press, DisplaySwipeAngle on every swipe move,
// resetPosition on release (which makes the swipe shot after a recognised swipe).
// Both overlays are built shown; the controller's per-frame refresh applies the mode.

#include "platform/Math.h"

namespace velmora {

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

// Where the shot control sits: its centre from the bottom-right corner of the match screen,
// and its size, in reference canvas units. Under the right thumb, clear of the buttons, with
// room above it for a swipe of a few hundred units (the tutorial hints stand there).
inline constexpr engine::Vec2 kShotControlPosition{-190.0f, 190.0f};
inline constexpr engine::Vec2 kShotControlSize{150.0f, 150.0f};

class RallyCues;
class SimpleActionExample;

struct MatchControls {
    engine::GameObject* full_btns = nullptr;
    engine::GameObject* touch_btn = nullptr;
    engine::GameObject* shootBtn = nullptr;
    SimpleActionExample* shotControl = nullptr;
};

// Builds both overlays under `parent` (the gameplay panel of the match canvas), wired to
// the Player behaviour on `player`. Laid out for a 1280 x 720 reference canvas. Call it while
// the scene is being built (or under a hidden parent): the shot control records its start
// position when it wakes. With `cues`, each shot button and the control's release tell the
// match screen's cues about the shot before it is made, and the cues light the controls.
MatchControls buildMatchControls(engine::Scene& scene, engine::GameObject& parent,
                                 engine::GameObject& player, RallyCues* cues = nullptr);

}  // namespace velmora
