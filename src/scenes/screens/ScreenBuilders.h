#pragma once
// The builders of the match scene's menu screens and dialogs, one screen (or one family of
// small ones) per source file, all made with the ScreenKit. Each builds its screens hidden
// under `canvas` and fills the controller's fields that hold them; buildMatchScreens calls
// them in drawing order (a later sibling draws on top).
namespace velmora {

class GameManager;

namespace engine {
class GameObject;
struct Vec2;
}  // namespace engine

namespace screens {

class ScreenKit;

// "MenuPenelSet": the title, play, settings, shop and quit, and the row of small links.
void buildMainMenu(ScreenKit& kit, engine::GameObject& canvas, GameManager& gm);
// On the main menu ("MenuPenelSet", built before it): the advertisement button of the
// cross-promoted games.
void buildPromoButton(ScreenKit& kit, GameManager& gm);
// "EnterName": the profile editor and its free-XP video sub-panel.
void buildProfileScreen(ScreenKit& kit, engine::GameObject& canvas, GameManager& gm);
// "ModeSelection": friendly match, leagues, open match and tournaments.
void buildModeSelection(ScreenKit& kit, engine::GameObject& canvas, GameManager& gm);
// The tournament list, the league choice, the three league screens and the match panels.
void buildTournamentScreens(ScreenKit& kit, engine::GameObject& canvas, GameManager& gm);
// A league screen's bracket on its card: the league of `prefix` ("asian", "indian",
// "world"), centred at `centre` in `size` canvas units; fills the league's bracket lists
// and player entries.
void buildBracket(ScreenKit& kit, engine::GameObject& card, const char* prefix, GameManager& gm,
                  const engine::Vec2& centre, const engine::Vec2& size);
// "openmatch_panel": both strikers' flag pickers and the opponent's name.
void buildOpenMatch(ScreenKit& kit, engine::GameObject& canvas, GameManager& gm);
// The coins, gift, video error, network error and privacy screens.
void buildSmallScreens(ScreenKit& kit, engine::GameObject& canvas, GameManager& gm);
// "youWinDialog": the match's reward, the balances and the two button groups.
void buildWinDialog(ScreenKit& kit, engine::GameObject& canvas, GameManager& gm);
// The match-end pictures, the lose, round, restart, pause, quit and settings dialogs.
void buildDialogs(ScreenKit& kit, engine::GameObject& canvas, GameManager& gm);
// The prompts that open over dialogs and league screens: leaving a tournament, the shop.
void buildPrompts(ScreenKit& kit, engine::GameObject& canvas, GameManager& gm);
// "store_panel": the skill sliders and their steps, the balances and the free-XP video.
void buildShopScreen(ScreenKit& kit, engine::GameObject& canvas, GameManager& gm);

// On the match screen (gm.gamePlayUI; nothing without it): pause, restart and the control
// switch, and the strikers' plates with flag and name.
void buildMatchButtons(ScreenKit& kit, GameManager& gm);
void buildStrikerPlates(ScreenKit& kit, GameManager& gm);

// The career's scene data: the country flags and uniforms of every list, the friendly
// opponents' names and the strikers' uniform materials.
void fillCareerData(GameManager& gm);

}  // namespace screens
}  // namespace velmora
