#pragma once
// The pieces the match screen's cues (RallyCues) show: the "TOO EARLY" / "TOO LATE" flash
// "shotTimingText" above the shot buttons, the "POINT" banner "pointBanner" (its text
// "pointBannerText") over the near half of the court, and the landing mark "landingMark" on the
// floor. All start hidden.
#include "scenes/CourtConfig.h"

namespace velmora {

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

class RallyCues;

// Builds the cues' pieces under `gamePlayUI` (the screen's) and at the scene's root (the
// mark), and fills `cues` with them and with the court's size.
void buildRallyCuePieces(engine::Scene& scene, const CourtConfig& config,
                         engine::GameObject& gamePlayUI, RallyCues& cues);

}  // namespace velmora
