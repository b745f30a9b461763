// The open match's set-up: a flag picker for each striker and the opponent's name.
#include <string>
#include <vector>

#include "game/GameManager.h"
#include "game/SavedProgress.h"
#include "platform/ui/Image.h"
#include "scenes/screens/BalanceChip.h"
#include "scenes/screens/NameField.h"
#include "scenes/screens/ScreenBuilders.h"
#include "scenes/screens/ScreenKit.h"

namespace velmora::screens {

namespace {

// One striker's picker: the caption, the flag between its two arrows.
struct Picker {
    const char* caption;
    // Horizontal centre of the picker on the card; the caption, frame, flag and arrows are placed
    // relative to it.
    float x;
    // Names the flag's object and, with "Caption" or "Frame" added, the two objects around it, so
    // it must differ between pickers.
    const char* flag;
    const char* left;
    const char* right;
    const char* leftKey;
    const char* rightKey;
    // Pointers to members say which GameManager fields this picker fills, which lets one function
    // serve both strikers.
    engine::Ref<engine::Image> GameManager::*image;
    engine::Ref<GameObject> GameManager::*leftButton;
    engine::Ref<GameObject> GameManager::*rightButton;
    std::vector<std::string> GameManager::*flags;
};

// Builds one striker's picker and stores its flag image and arrow objects in the fields that p
// points to. The flag list p.flags must be filled beforehand, since its first entry is read here.
void buildPicker(ScreenKit& kit, GameObject& card, GameManager& gm, const Picker& p) {
    constexpr Vec2 kArrow{76.0f, 76.0f};
    constexpr Vec2 kFlag{180.0f, 120.0f};
    kit.label(card, std::string(p.flag) + "Caption", p.caption, {p.x, 150.0f}, {300.0f, 40.0f},
              kBodyFont, kBodyColor, true);
    // The frame is 180 by 120 and the flag 164 by 104 around the same centre, which leaves a
    // border of 8 on each side.
    kit.frame(card, std::string(p.flag) + "Frame", "", {p.x, 60.0f}, kFlag);
    // The flag at the picker's index: index 0 until an arrow moves it.
    GameObject& flag = kit.element(card, p.flag, {0.5f, 0.5f}, {0.5f, 0.5f}, {p.x, 60.0f},
                                   kFlag - Vec2{16.0f, 16.0f});
    auto& image = flag.addComponent<engine::Image>();
    image.preserveAspect = true;
    image.raycastTarget = false;
    // An empty list leaves the image without a sprite; calling front() on it would be undefined
    // behaviour.
    if (!(gm.*p.flags).empty()) image.sprite = (gm.*p.flags).front();
    // For the picker at -220 the arrows centre on -360 and -80. Being 76 wide, each stays 12 clear
    // of the frame, which spans -310 to -130.
    engine::Button& left = kit.button(card, {p.left, "<", Role::Neutral, {kit.quitKey(p.leftKey)}},
                                      {p.x - 140.0f, 60.0f}, kArrow);
    engine::Button& right =
        kit.button(card, {p.right, ">", Role::Neutral, {kit.quitKey(p.rightKey)}},
                   {p.x + 140.0f, 60.0f}, kArrow);
    gm.*p.image = &image;
    gm.*p.leftButton = &left.gameObject();
    gm.*p.rightButton = &right.gameObject();
}

}  // namespace

// Builds both pickers from one table, then the opponent's name field, the balances and the
// buttons. It reads the flag lists and the stored preferences through gm, so both must be ready
// before the call.
void buildOpenMatch(ScreenKit& kit, GameObject& canvas, GameManager& gm) {
    const Screen s = kit.screen(canvas, "openmatch_panel", "OPEN MATCH", kScreenCard);
    // The values are matched to Picker's fields by position. Several neighbours are plain strings,
    // so swapping two of them still compiles and quietly binds the wrong name or key.
    const Picker pickers[] = {
        {"YOU", -220.0f, "playerFlag_openmatch", "playerleftbtn_openmatch",
         "playerrightbtn_openmatch", "player_left_btn", "player_right_btn",
         &GameManager::playerFlag_openmatch, &GameManager::playerleftbtn_openmatch,
         &GameManager::playerrightbtn_openmatch, &GameManager::flagsPlayer_openmatch},
        {"OPPONENT", 220.0f, "opponentflag_openmatch", "opponentleftbtn_openmatch",
         "opponentrightbtn_openmatch", "opponent_left_btn", "opponent_right_btn",
         &GameManager::opponentflag_openmatch, &GameManager::opponentleftbtn_openmatch,
         &GameManager::opponentrightbtn_openmatch, &GameManager::flagsOpponent_openmatch},
    };
    for (const Picker& p : pickers) buildPicker(kit, *s.card, gm, p);
    // The opponent's name as typed; it starts with the name kept from before.
    engine::InputField& opponent = nameField(kit, *s.card, gm,
                                             {"openMatchOpponentName",
                                              "Opponent's name",
                                              "opponentnameSave",
                                              {0.0f, -60.0f},
                                              {520.0f, 64.0f}});
    // Set without notifying, so loading the stored name does not run opponentnameSave as if the
    // player had typed it.
    opponent.setTextWithoutNotify(progress::read(gm.prefs(), progress::saveNameOppo));
    gm.game_mode_savedTickets_openmatch = &balanceChip(
        kit, *s.card, "game_mode_savedTickets_openmatch", Balance::coins, {-120.0f, -135.0f});
    gm.game_mode_savedXP_openmatch =
        &balanceChip(kit, *s.card, "game_mode_savedXP_openmatch", Balance::xp, {120.0f, -135.0f});
    // PLAY carries two keys, with openchallengematchbool listed ahead of openmatchplay.
    kit.row(*s.card,
            {{"openMatchPlay",
              "PLAY",
              Role::Go,
              {kit.key("openchallengematchbool"), kit.key("openmatchplay")}},
             {"openMatchBack", "BACK", Role::Leave, {kit.op("Back")}}},
            {0.0f, bottomRow(kScreenCard, kButton)}, kButton);
    gm.openmatch_panel = s.root;
}

}  // namespace velmora::screens
