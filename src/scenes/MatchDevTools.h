#pragma once
// The developer overlay of the match scene (DeveloperOverlay on "DeveloperOverlay") and the
// pieces it shows, made the first time it shows:
//   "fpshower"                 the frame rate (FPSCounter), bottom left above "infoText"
//   "infoText"                 the shuttle's speed and drag (already on the match screen)
//   "playerFire"               the aim line's launch marker, in front of the player
//   "trajectorySimulationScript" with its line "sightLine", and the follower "Followup",
//                              under the player, so they show with the match only
//   "BallisticTestLauncher"    fires a test shuttle ("cannonball") at "myTarget" on key "b"
//   "ObjectBuilderScript"      makes a crate ("obj") at its spawn point
//   "mySwipeTest"              on the match screen: turns "directrionIndication" (by the
//                              player) along a quick flick
//   "developerTools"           the buttons LAUNCH, SPAWN, IMPULSE (shootMethod), CAMERA
//                              (cameraSwitch); the promo camera it shows has the free look
//                              (MoveCamera, orbiting "targetobject")
#include "scenes/CourtConfig.h"

namespace velmora {

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

class DeveloperOverlay;
class GameManager;

// The overlay object, under no parent; `infoText` is the readout the overlay shows.
DeveloperOverlay& buildDeveloperOverlay(engine::Scene& scene, const CourtConfig& config,
                                        GameManager& gm, engine::GameObject& infoText);

}  // namespace velmora
