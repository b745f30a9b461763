// The player's profile, the flag grids and the open-match pickers: the name and country
// editors of the profile screen and their saved displays, the flag grids of the main profile
// and of the three league screens, the save that puts a league profile into its bracket,
// the open-match arrows with their limits, and the main menu's rotating advertisement.
#include <array>
#include <string>
#include <vector>

#include "career/Tournament.h"
#include "game/GameManager.h"
#include "game/SavedProgress.h"
#include "match/ShotTimeActivator.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Operations.h"
#include "platform/Random.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/RefHelpers.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiAnimation.h"
#include "services/AdsManagerCode.h"

namespace velmora {

using progress::League;

namespace {

using engine::GameObject;
using engine::setShown;
using engine::setText;
using engine::showing;
using engine::showSprite;

// "Enter_Name_Panel" once a profile has been saved: the main menu comes first from then on.
constexpr int kProfileSaved = 2;
// The pickers step through flags 0 to 25.
constexpr int kLastPickerFlag = 25;
// The editors' styling once the profile is opened for editing.
constexpr int kEditedFontSize = 26;
// The cross-promoted games the advertisement button rotates through, by `gamename`.
constexpr std::array<const char*, 5> kPromoPages{"promoslot4", "promoslot2", "promoslot1",
                                                 "promoslot6", "promoslot5"};

// ---- The four flag grids ---------------------------------------------------------------------

// The widgets of one flag grid: a league screen's start panel or the main profile's.
struct FlagWidgets {
    const engine::Ref<GameObject>* grid;
    const engine::Ref<engine::Image>* selected;
    const engine::Ref<GameObject>* changeCountry;
    const engine::Ref<GameObject>* start;
    const std::vector<std::string>* flags;
};

// Chosen by the league keys in the order asian, indian, world; the main profile otherwise.
FlagWidgets flagWidgets(const GameManager& gm, const engine::Preferences& p) {
    if (progress::read(p, progress::asian_league_save) == 1)
        return {&gm.all_flags_asian_league, &gm.selected_flag_asian_league,
                &gm.change_country_button_asian_league, &gm.startButton_asian_league,
                &gm.all_flags_mainmenu};
    if (progress::read(p, progress::indian_league_save) == 1)
        return {&gm.all_flags_indian_league, &gm.selected_flag_indian_league,
                &gm.change_country_button_indian_league, &gm.startButton_indian_league,
                &gm.indian_league_flags};
    if (progress::read(p, progress::world_league_save) == 1)
        return {&gm.all_flags_world_league, &gm.selected_flag_world_league,
                &gm.change_country_button_world_league, &gm.startButton_world_league,
                &gm.world_league_flags};
    return {&gm.all_flags, &gm.selected_flag, &gm.change_country_button, &gm.startButton,
            &gm.all_flags_mainmenu};
}

void setShown(const engine::Ref<engine::Image>& image, bool shown) {
    if (engine::Image* i = image.get()) i->gameObject().setActive(shown);
}

// What the save puts into a league's bracket, and the panel it takes away.
struct LeagueProfile {
    const engine::Ref<GameObject>* panel;
    const engine::Ref<engine::Image>* bracketFlag;
    const engine::Ref<engine::Text>* bracketName;
    const std::vector<std::string>* flags;
    const char* flagsName;
};

LeagueProfile leagueProfile(const GameManager& gm, League league) {
    switch (league) {
        case League::indian:
            return {&gm.indian_profile, &gm.indian_tournament_myPlayer, &gm.indian_player_name,
                    &gm.indian_league_flags, "indian_league_flags"};
        case League::world:
            return {&gm.world_profile, &gm.world_tournament_myPlayer, &gm.world_player_name,
                    &gm.world_league_flags, "world_league_flags"};
        case League::asian:
            break;
    }
    return {&gm.asian_profile, &gm.asian_tournament_myPlayer, &gm.asian_player_name,
            &gm.all_flags_mainmenu, "all_flags_mainmenu"};
}

// ---- The editors' styling ----------------------------------------------------------------------

// Child `k` of the editor `o` (counting from 0, in the scene's order); a missing child is a
// fault of the scene, said in one line.
GameObject* editorChild(const engine::Ref<GameObject>& o, std::size_t k) {
    const GameObject* editor = o.get();
    if (!editor) return nullptr;
    if (k < editor->children().size()) return editor->children()[k];
    engine::logWarning("GameManager: the editor " + editor->name() + " has no child " +
                       std::to_string(k) + "; its styling skips it");
    return nullptr;
}

template <class T>
T* childComponent(const engine::Ref<GameObject>& o, std::size_t k) {
    GameObject* child = editorChild(o, k);
    return child ? child->getComponent<T>() : nullptr;
}

void disableImage(GameObject* o) {
    if (engine::Image* image = o ? o->getComponent<engine::Image>() : nullptr)
        image->setEnabled(false);
}

void whiten(engine::Text* text, bool resize) {
    if (!text) return;
    text->color = engine::Color::white();
    if (resize) text->fontSize = kEditedFontSize;
}

// The name editor on the dark card: no background, white texts, the typed text larger.
void styleNameEditor(const GameManager& gm) {
    disableImage(gm.input_go.get());
    whiten(childComponent<engine::Text>(gm.input_go, 1), false);
    whiten(childComponent<engine::Text>(gm.input_go, 2), true);
}

// The country editor the same way: no background, a white caption.
void styleCountryEditor(const GameManager& gm) {
    disableImage(gm.dropDown_go.get());
    whiten(childComponent<engine::Text>(gm.dropDown_go, 0), true);
}

void hideCountryArrow(const GameManager& gm) { disableImage(editorChild(gm.dropDown_go, 1)); }

void stopAnimation(const engine::Ref<GameObject>& o) {
    if (engine::UiAnimation* a = o ? o->getComponent<engine::UiAnimation>() : nullptr)
        a->setEnabled(false);
}

// ---- The open-match arrows -------------------------------------------------------------------

void setInteractable(const engine::Ref<GameObject>& o, bool on) {
    if (engine::Button* b = o ? o->getComponent<engine::Button>() : nullptr) b->interactable = on;
}

// At the last flag the right arrow goes, at the first the left one; the other arrow keeps
// its state there (it is interactable, since the index came through the middle).
void arrowsFollow(int index, const engine::Ref<GameObject>& left,
                  const engine::Ref<GameObject>& right) {
    if (index == kLastPickerFlag) {
        setInteractable(right, false);
    } else if (index == 0) {
        setInteractable(left, false);
    } else {
        setInteractable(left, true);
        setInteractable(right, true);
    }
}

}  // namespace

// ---- Name and country ----------------------------------------------------------------------

void GameManager::playernameSave(const std::string& newName) {
    progress::write(prefs(), progress::saveName, newName);
}

void GameManager::opponentnameSave(const std::string& newNameoppo) {
    progress::write(prefs(), progress::saveNameOppo, newNameoppo);
}

void GameManager::playercountrySave() {
    ShotTimeActivator::readyToShot = true;
    const engine::Dropdown* dropdown =
        country_select ? country_select->getComponent<engine::Dropdown>() : nullptr;
    if (!dropdown) {
        engine::logWarning("GameManager.playercountrySave: no country drop-down; nothing stored");
        return;
    }
    progress::write(prefs(), progress::saveCountry, dropdown->value());
}

void GameManager::showCountryInEditor(int i) {
    engine::Dropdown* dropdown =
        country_select ? country_select->getComponent<engine::Dropdown>() : nullptr;
    if (!dropdown) return;
    if (i >= 0 && i < dropdown->optionCount()) {
        dropdown->setValueWithoutNotify(i);
        return;
    }
    if (auto name = Tournament::entryAt(countryNames, i, "countryNames"))
        setText(dropdown->captionText, *name);
    showSprite(dropdown->captionImage, Tournament::entryAt(flags_players, i, "flags_players"));
}

// ---- The flag grids ---------------------------------------------------------------------------

void GameManager::flag_selected(int i) {
    selected_flag_index = i;
    engine::Preferences& p = prefs();
    const FlagWidgets w = flagWidgets(*this, p);
    setShown(*w.selected, true);
    setShown(*w.changeCountry, true);
    showSprite(*w.selected, Tournament::entryAt(*w.flags, i, "the grid's flags"));
    setShown(*w.grid, false);
    setShown(*w.start, true);
    progress::write(p, progress::saveCountry, i);
}

void GameManager::changeCountry() {
    const FlagWidgets w = flagWidgets(*this, prefs());
    setShown(*w.selected, false);
    setShown(*w.grid, true);
    setShown(*w.changeCountry, false);
    setShown(*w.start, false);
}

// ---- Saving the profile ---------------------------------------------------------------------

void GameManager::save_enter_name_playerprefs() {
    engine::Preferences& p = prefs();
    if (const std::optional<League> league = progress::currentLeague(p)) {
        const LeagueProfile l = leagueProfile(*this, *league);
        setShown(*l.panel, false);
        showSprite(*l.bracketFlag, Tournament::entryAt(*l.flags, selected_flag_index, l.flagsName));
        setText(*l.bracketName, progress::displayName(p));
    }
    progress::write(p, progress::Enter_Name_Panel, kProfileSaved);
}

void GameManager::hideandshownewadsonenternamebutton() { HideRectBannerAd(); }

void GameManager::showSavedProfile() {
    engine::Preferences& p = prefs();
    setText(childComponent<engine::Text>(sav_name, 0), progress::displayName(p));
    const int country = progress::read(p, progress::saveCountry);
    showSprite(childComponent<engine::Image>(sav_country, 0),
               Tournament::entryAt(flags_players, country, "flags_players"));
    if (auto name = Tournament::entryAt(countryNames, country, "countryNames"))
        setText(childComponent<engine::Text>(sav_country, 1), *name);
    setShown(input_go, false);
    setShown(sav_name, true);
    setShown(dropDown_go, false);
    setShown(sav_country, true);
}

// ---- Editing the saved profile -------------------------------------------------------------

void GameManager::openProfileEditor() {
    setShown(ModeSelection, false);
    setShown(EnterName, true);
    styleNameEditor(*this);
    styleCountryEditor(*this);
    hideCountryArrow(*this);
}

void GameManager::savedNameEditor() {
    stopAnimation(input_go);
    styleNameEditor(*this);
    setShown(sav_name, false);
    setShown(input_go, true);
}

void GameManager::savedCountryEditor() {
    stopAnimation(dropDown_go);
    styleCountryEditor(*this);
    hideCountryArrow(*this);
    setShown(sav_country, false);
    setShown(dropDown_go, true);
}

// ---- The open-match pickers ------------------------------------------------------------------

void GameManager::stepOpenMatchPicker(bool player, int step) {
    int& index = player ? playercount_openmatch : opponentcount_openmatch;
    const std::vector<std::string>& flags =
        player ? flagsPlayer_openmatch : flagsOpponent_openmatch;
    const char* what = player ? "flagsPlayer_openmatch" : "flagsOpponent_openmatch";
    const int next = index + step;
    // The per-frame refresh disables an arrow at its end, but a second press can come before
    // that frame: the step is refused there, so the index never leaves 0..25.
    if (next < 0 || next > kLastPickerFlag) return;
    if (static_cast<std::size_t>(next) >= flags.size()) {
        engine::logWarning(std::string("GameManager: ") + what + " holds " +
                           std::to_string(flags.size()) + " flags; the picker stops at " +
                           std::to_string(index));
        return;
    }
    index = next;
    showSprite(player ? playerFlag_openmatch : opponentflag_openmatch,
               Tournament::entryAt(flags, index, what));
}

void GameManager::refreshOpenMatchArrows() {
    if (!showing(openmatch_panel)) return;
    arrowsFollow(playercount_openmatch, playerleftbtn_openmatch, playerrightbtn_openmatch);
    arrowsFollow(opponentcount_openmatch, opponentleftbtn_openmatch, opponentrightbtn_openmatch);
}

// ---- The main menu's advertisement -----------------------------------------------------------

void GameManager::showmainmenuadbtns() {
    gamename = random().range(0, static_cast<int>(kPromoPages.size()));
    if (static_cast<std::size_t>(gamename) < alladbtns.size()) {
        showSprite(badmintonimage_adshow, alladbtns[static_cast<std::size_t>(gamename)]);
    } else if (!warnedFewAdPictures_) {
        warnedFewAdPictures_ = true;
        engine::logWarning("GameManager: alladbtns holds " + std::to_string(alladbtns.size()) +
                           " pictures for " + std::to_string(kPromoPages.size()) +
                           " games; the advertisement keeps its picture for the others");
    }
}

void GameManager::clickadsbtnmainmenu() {
    if (gamename >= 0 && static_cast<std::size_t>(gamename) < kPromoPages.size())
        openExternalPage(kPromoPages[static_cast<std::size_t>(gamename)]);
}

// ---- The profile's parts of the name tables ------------------------------------------------

void GameManager::exposeProfileOperations(engine::Operations& ops) {
    ops.add("playernameSave", this, &GameManager::playernameSave);
    ops.add("opponentnameSave", this, &GameManager::opponentnameSave);
    ops.add("playercountrySave", this, &GameManager::playercountrySave);
    ops.add("flag_selected", this, &GameManager::flag_selected);
    ops.add("changeCountry", this, &GameManager::changeCountry);
    ops.add("save_enter_name_playerprefs", this, &GameManager::save_enter_name_playerprefs);
    ops.add("hideandshownewadsonenternamebutton", this,
            &GameManager::hideandshownewadsonenternamebutton);
    ops.add("clickadsbtnmainmenu", this, &GameManager::clickadsbtnmainmenu);
    ops.add("showSavedProfile", this, &GameManager::showSavedProfile);
    ops.add("showCountryInEditor", this, &GameManager::showCountryInEditor);
    ops.add("refreshOpenMatchArrows", this, &GameManager::refreshOpenMatchArrows);
}

void GameManager::exposeProfileFields(engine::Fields& fields) { fields.add("gamename", gamename); }

void GameManager::registerProfileClassFields() {}

}  // namespace velmora
