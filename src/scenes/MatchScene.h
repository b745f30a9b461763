#pragma once
// The builder of the match scene "ZadUdevev": the hall and the court with its net and
// lines, the landing volumes, both strikers with their target points, the shuttle, the
// cameras, the light, the sounds, the match screen, and the controller GameManager with
// every reference filled. Every number comes from the court's tuning data (CourtConfig).
//
// Object names follow the scene naming rule: an object held by a behaviour's field is
// named as that field ("playerScoreTxt", "camHanger", "hitPoint"), the controller object
// is "GameManager", and the names the rules test keep their text ("Ball", "Player",
// "Opponent"). Target points are "playerTarget0".."playerTarget14" (opponent's half) and
// "opponentTarget0".. (player's half).
//
// Landing volumes (FoulDetector): inside the lines each half's volume counts against its
// own side; the floor outside the lines of a half (behind the back line and beside the
// side lines) counts against the side across the net, who must have hit it out. A
// shuttle stopped by the solid net drops on the hitter's side and so costs the hitter the
// rally, as in a real match. Service courts are not judged: every serve is in if it lands
// in the receiver's half.
#include "scenes/CourtConfig.h"

namespace velmora {

namespace engine {
class Animator;
class GameObject;
class Scene;
class Text;
}  // namespace engine

inline constexpr const char* kMatchSceneName = "ZadUdevev";

// Builds the whole match scene from `config` into `scene` (the engine's scene loader
// calls it with the scene being built; behaviours wake once it returns).
void buildMatchScene(engine::Scene& scene, const CourtConfig& config);

// ---- Pieces of the scene (CourtBuilder.cpp, MatchHud.cpp) ------------------------------

// A striker's drawn figure under `striker`, as "<name>Model" with the parts the renderer
// poses (body, head, racket head and handle), the racket at `hitPoint` (the striker's own
// space) and the feet on the floor at `floorHeight`. Returns the model's animator.
engine::Animator& buildStrikerModel(engine::Scene& scene, engine::GameObject& striker,
                                    const std::string& name, float floorHeight,
                                    engine::Vec3 hitPoint, engine::Color bodyColor);

// The static court: hall floor, walls and stands, court surface and lines, the net with
// its posts, and the landing volumes. Returns the root object "Court".
engine::GameObject& buildCourt(engine::Scene& scene, const CourtConfig& config);

// The match screen on its own canvas. The objects the controller holds.
struct MatchHud {
    engine::GameObject* canvas = nullptr;
    engine::GameObject* gamePlayUI = nullptr;
    engine::GameObject* MainMenu = nullptr;
    engine::Text* playerScoreTxt = nullptr;
    engine::Text* opponentScoreTxt = nullptr;
    engine::GameObject* GamePointTextObject = nullptr;
    engine::Text* infoText = nullptr;
};
MatchHud buildMatchHud(engine::Scene& scene, const CourtConfig& config);

}  // namespace velmora
