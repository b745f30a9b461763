#pragma once
// The screens of the match scene "ZadUdevev": every panel and dialog GameManager shows and
// hides, laid out on their own canvas above the match screen, with their buttons wired by
// name to GameManager's operations and command keys, as a scene's persistent listeners are.
//
// One look throughout: a dark see-through backdrop that takes the pointer (a showing
// screen is modal), a rounded dark card with a title, and large rounded buttons coloured
// by their role (go on, neutral, confirm, leave). Laid out for a 1280 x 720 reference
// canvas, scaled by the canvas to the screen. Objects held by a GameManager field are
// named as the field ("MenuPenelSet", "pauseDialog", "soundOn"); buttons, titles and cards
// are named after their panel ("pauseDialogTitle", "resumeButton").
//
// The screens whose contents come with later work (brackets, shop, profile editors, match
// results) are frames with their title and their navigation.
namespace velmora {

namespace engine {
class Scene;
}  // namespace engine

class GameManager;

// Builds every screen into `scene` and fills the panel and dialog fields of `gm`; adds the
// pause, restart and control-switch buttons to the match screen (gm.gamePlayUI) and shows
// the main menu's outer object (gm.MainMenu). Call once the match screen exists.
void buildMatchScreens(engine::Scene& scene, GameManager& gm);

}  // namespace velmora
