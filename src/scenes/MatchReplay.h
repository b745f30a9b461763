#pragma once
// The instant replay's pieces: the recorder "RallyRecorder" watching the shuttle and both
// strikers, the player "ReplayPlayer" with its stand-ins "replayShuttle", "replayPlayer"
// and "replayOpponent", its camera "replayCamera" and trail "replayTrail" (all hidden
// until a replay plays), the watching screen "replayView" on its own canvas above every
// screen (the caption "replayCaption" and the button "replaySkipButton"), the offer
// "replayButton" on the match screen and "pauseReplayButton" on the pause dialog.
#include "scenes/CourtConfig.h"

namespace velmora {

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

class GameManager;

// Builds the replay into `scene` once the match screens exist; the stand-ins take the
// strikers' colours `playerColor` and `opponentColor`.
void buildMatchReplay(engine::Scene& scene, const CourtConfig& config, GameManager& gm,
                      engine::Color playerColor, engine::Color opponentColor);

}  // namespace velmora
