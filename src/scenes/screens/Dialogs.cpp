// The dialogs: the match-end pictures, the lose dialogs, the round notice, the restart
// errors, the two pause dialogs, the quit dialog and the settings with the sound button, the
// vibration switch beside it and the developer overlay's switch.
#include <string>
#include <tuple>

#include "game/GameManager.h"
#include "match/HitHaptics.h"
#include "menus/DeveloperOverlay.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/screens/ScreenBuilders.h"
#include "scenes/screens/ScreenKit.h"

namespace velmora::screens {

namespace {

// Where a dialog's row of buttons stands.
constexpr Vec2 kDialogRow{0.0f, bottomRow(kDialogCard, kButton)};

// The match-end pictures come first and stand alone over the match.
void buildMatchEndPictures(ScreenKit& kit, GameObject& canvas, Dialogs& d) {
    // Each tuple carries the address of the Dialogs field it belongs to, so one loop body builds
    // both pictures and files each in its own place: the first pass sets d.youwin_text_image, the
    // second d.youlose_text_image.
    for (const auto& [name, text, field] :
         {std::tuple{"youwin_text_image", "YOU WIN", &d.youwin_text_image},
          std::tuple{"youlose_text_image", "YOU LOSE", &d.youlose_text_image}}) {
        GameObject& picture =
            kit.element(canvas, name, {0.5f, 0.6f}, {0.5f, 0.5f}, {}, {760.0f, 160.0f});
        kit.rounded(picture, {760.0f, 160.0f}, kCard, false);
        kit.label(picture, std::string(name) + "Text", text, {}, {720.0f, 140.0f}, 96, kAccent,
                  true);
        // Both pictures leave the builder inactive, so neither covers the match until something
        // activates it through the pointer kept in d.
        picture.setActive(false);
        *field = &picture;
    }
}

// A lost match (with the coins after it), a lost league, and the first round won.
void buildLoseAndRoundDialogs(ScreenKit& kit, GameObject& canvas, GameManager& gm) {
    Dialogs& d = gm.dialogs;
    // The coins frame and the buttons hang on lose.card, while d keeps lose.root. The other
    // dialogs here follow the same split.
    const Screen lose = kit.screen(canvas, "youLoseDialog", "YOU LOSE", kDialogCard);
    GameObject& coins = kit.frame(*lose.card, "youLoseCoins", "", {0.0f, 20.0f}, {560.0f, 110.0f});
    kit.label(coins, "youLoseCoinsCaption", "YOUR COINS", {0.0f, 24.0f}, {400.0f, 30.0f}, kBodyFont,
              kBodyColor, true);
    // The "0" is a starting text. gm keeps the label itself, so the total can be written later
    // without looking the object up by name.
    gm.coins_total_onLosepanel = &kit.label(coins, "coins_total_onLosepanel", "0", {0.0f, -18.0f},
                                            {400.0f, 52.0f}, kTitleFont, kAccent, true);
    // RESTART carries two operations, with hidebannerOnRestart listed ahead of restart_button. The
    // pause dialog's restart carries restart_button alone.
    kit.row(*lose.card,
            {{"loseRestart",
              "RESTART",
              Role::Go,
              {kit.op("hidebannerOnRestart"), kit.op("restart_button")}},
             {"loseMenu", "MENU", Role::Neutral, {kit.op("menuButton")}}},
            kDialogRow, kButton);
    d.youLoseDialog = lose.root;

    const Screen leagueLost =
        kit.screen(canvas, "youLoseDialog_tournament", "TOURNAMENT OVER", kDialogCard);
    kit.label(*leagueLost.card, "leagueLostText", "You are out of the league.", {0.0f, 20.0f},
              {600.0f, 80.0f}, kBodyFont + 4, kBodyColor);
    // kDialogRow is worked out from the size of kButton, but this wide button is placed there too,
    // so it shares its position with the button rows of the other dialogs.
    kit.button(
        *leagueLost.card,
        {"leagueLostContinue", "CONTINUE", Role::Go, {kit.quitKey("tournament_lose_panel_button")}},
        kDialogRow, kWideButton);
    d.youLoseDialog_tournament = leagueLost.root;

    const Screen second = kit.screen(canvas, "SecondRoundPanel", "ROUND 1 WON", kDialogCard);
    kit.label(*second.card, "secondRoundText", "On to round 2.", {0.0f, 20.0f}, {600.0f, 80.0f},
              kBodyFont + 4, kBodyColor);
    kit.button(*second.card, {"secondRoundNext", "NEXT", Role::Go, {kit.key("nextfor_round2")}},
               kDialogRow, kButton);
    d.SecondRoundPanel = second.root;
}

// What a restart that cannot be paid for shows: too few coins, or no video to watch.
void buildRestartDialogs(ScreenKit& kit, GameObject& canvas, Dialogs& d) {
    const Screen notEnough =
        kit.screen(canvas, "restart_not_enough_dialog", "RESTART", kDialogCard);
    kit.label(*notEnough.card, "notEnoughText", "Not enough to restart this match.", {0.0f, 20.0f},
              {600.0f, 80.0f}, kBodyFont + 2, kBodyColor);
    // The two ways out are bound to different keys, so BACK and CLOSE are not interchangeable even
    // though both leave this dialog's message behind.
    kit.row(*notEnough.card,
            {{"notEnoughBack", "BACK", Role::Neutral, {kit.key("back_lose_rewarded_video_dialog")}},
             {"notEnoughClose", "CLOSE", Role::Leave, {kit.key("restart_dialog_backbtn")}}},
            kDialogRow, kButton);
    d.restart_not_enough_dialog = notEnough.root;

    const Screen networkError =
        kit.screen(canvas, "restart_networkError_dialog", "NO CONNECTION", kDialogCard);
    kit.label(*networkError.card, "restartNetworkText", "video is not available now.",
              {0.0f, 20.0f}, {600.0f, 80.0f}, kBodyFont + 2, kBodyColor);
    kit.button(*networkError.card,
               {"restartNetworkBack", "BACK", Role::Leave, {kit.key("error_dialog_backbtn")}},
               kDialogRow, kButton);
    d.restart_networkError_dialog = networkError.root;
}

// The pause of a non-league match and that of a league match.
void buildPauseDialogs(ScreenKit& kit, GameObject& canvas, Dialogs& d) {
    const Screen pause = kit.screen(canvas, "pauseDialog", "PAUSED", kPauseCard);
    // The column's position goes with its card and its number of buttons: three at 110 on
    // kPauseCard here, two at 20 on kDialogCard in the league's pause. Adding a button means
    // revisiting both values.
    kit.column(*pause.card,
               {{"resumeButton", "RESUME", Role::Go, {kit.op("resume")}},
                {"pauseRestart", "RESTART", Role::Neutral, {kit.op("restart_button")}},
                {"pauseMenu", "MENU", Role::Leave, {kit.op("menuButton")}}},
               {0.0f, 110.0f}, kWideButton);
    d.pauseDialog = pause.root;

    const Screen leaguePause = kit.screen(canvas, "pause_Panel_forTM", "PAUSED", kDialogCard);
    // A league match offers no restart here, and its resume is an operation of its own,
    // resume_while_tornament, not the resume of the other pause dialog.
    kit.column(*leaguePause.card,
               {{"leagueResumeButton", "RESUME", Role::Go, {kit.op("resume_while_tornament")}},
                {"leaguePauseMenu", "MENU", Role::Leave, {kit.op("menuButton")}}},
               {0.0f, 20.0f}, kWideButton);
    d.pause_Panel_forTM = leaguePause.root;
}

// Builds the quit dialog with MORE GAMES on its own above the YES and NO row, and leaves its root
// in d.quitDialog.
void buildQuitDialog(ScreenKit& kit, GameObject& canvas, Dialogs& d) {
    const Screen quit = kit.screen(canvas, "quitDialog", "QUIT THE GAME?", kDialogCard);
    // This press carries both the operation "more" and the key "more_game"; the main menu's button
    // with the same caption carries just the key.
    kit.button(
        *quit.card,
        {"quitMoreGames", "MORE GAMES", Role::Neutral, {kit.op("more"), kit.key("more_game")}},
        {0.0f, 20.0f}, kWideButton);
    kit.row(*quit.card,
            {{"quitYesButton", "YES", Role::Leave, {kit.op("quitYes")}},
             {"quitNoButton", "NO", Role::Go, {kit.op("quitNo")}}},
            kDialogRow, kButton);
    d.quitDialog = quit.root;
}

// Builds the settings from what the scene holds at this moment: HitHaptics and DeveloperOverlay
// are looked up by object name, and a switch is made when its component is found. Both objects
// must therefore exist before this runs, or their switches are left out and the sound button takes
// the full width.
void buildSettingsDialog(ScreenKit& kit, GameObject& canvas, GameManager& gm) {
    const Screen settings = kit.screen(canvas, "settingDialog", "SETTINGS", kDialogCard);
    // The sound button: one press area, two faces of which start-up and the button show one.
    // Sound and vibration side by side, when the scene has the vibration; sound alone
    // otherwise.
    GameObject* hapticsObject = kit.scene().find("HitHaptics");
    // A missing object gives a null haptics, which also selects the size and place of the sound
    // button below.
    HitHaptics* haptics = hapticsObject ? hapticsObject->getComponent<HitHaptics>() : nullptr;
    // With vibration present, the two buttons are 310 wide and centred at -165 and 165 (310 / 2 +
    // 10). They cover -320 to -10 and 10 to 320, which leaves a gap of 20 in the middle.
    constexpr Vec2 kSwitch{310.0f, kWideButton.y};
    const Vec2 soundSize = haptics ? kSwitch : kWideButton;
    const Vec2 soundAt = haptics ? Vec2{-kSwitch.x / 2.0f - 10.0f, 30.0f} : Vec2{0.0f, 30.0f};
    GameObject& sound =
        kit.element(*settings.card, "soundButton", {0.5f, 0.5f}, {0.5f, 0.5f}, soundAt, soundSize);
    auto& soundImage = sound.addComponent<engine::Image>();
    soundImage.color = Color::clear();  // the faces draw; the button area only takes the press
    // The handler is given as text, so renaming soundOnOf in the controller means changing this
    // string too; the compiler cannot catch a mismatch.
    sound.addComponent<engine::Button>().onClick.addPersistent(&gm, "soundOnOf");
    for (const auto& [face, caption, role, field] :
         {std::tuple{"soundOn", "SOUND: ON", Role::Confirm, &gm.soundOn},
          std::tuple{"soundOff", "SOUND: OFF", Role::Neutral, &gm.soundOff}}) {
        // Both faces fill the same button and neither is switched off here. gm.soundOn and
        // gm.soundOff receive them so that one can be hidden afterwards.
        GameObject& f = kit.stretched(sound, face);
        kit.rounded(f, soundSize, fillOf(role), false);
        kit.label(f, std::string(face) + "Text", caption, {}, soundSize, kButtonFont, kCaptionColor,
                  true);
        *field = &f;
    }
    // The press goes to the haptics component itself, not to gm as the sound button's does.
    if (haptics) {
        engine::Button& toggle =
            kit.button(*settings.card,
                       {"vibrationSwitch", "VIBRATION: ON", Role::Neutral, {{haptics, "toggle"}}},
                       {kSwitch.x / 2.0f + 10.0f, 30.0f}, kSwitch);
        // HitHaptics is handed the caption of its own switch. The lookup takes a Text from the
        // button's children, so a second Text added there could be picked up instead.
        haptics->vibrationSwitchText = toggle.gameObject().getComponentInChildren<engine::Text>();
    }
    // The developer overlay's switch, below the sound, when the scene has the overlay.
    GameObject* overlayObject = kit.scene().find("DeveloperOverlay");
    // Covers both absences: no such object, or an object without the component. Either one skips
    // the switch.
    if (auto* overlay = overlayObject ? overlayObject->getComponent<DeveloperOverlay>() : nullptr) {
        engine::Button& toggle = kit.button(
            *settings.card,
            {"overlaySwitch", "DEVELOPER TOOLS: OFF", Role::Neutral, {{overlay, "toggle"}}},
            {0.0f, -62.0f}, kWideButton);
        overlay->overlaySwitchText = toggle.gameObject().getComponentInChildren<engine::Text>();
    }
    // CLOSE uses the same "setting" operation as the main menu's SETTINGS button, so a change to
    // that operation affects both.
    kit.button(*settings.card, {"settingClose", "CLOSE", Role::Neutral, {kit.op("setting")}},
               kDialogRow, kButton);
    gm.dialogs.settingDialog = settings.root;
}

}  // namespace

// Builds the dialogs on one canvas, so the order of calls is the order in which their objects are
// created, from the match-end pictures to the settings. Two builders take gm rather than d because
// they also fill fields outside gm.dialogs: the coin total, and the two sound faces.
void buildDialogs(ScreenKit& kit, GameObject& canvas, GameManager& gm) {
    // This must stay a reference: the builders write their pointers through it into gm.dialogs,
    // and a copy would lose them.
    Dialogs& d = gm.dialogs;
    buildMatchEndPictures(kit, canvas, d);
    buildLoseAndRoundDialogs(kit, canvas, gm);
    buildRestartDialogs(kit, canvas, d);
    buildPauseDialogs(kit, canvas, d);
    buildQuitDialog(kit, canvas, d);
    buildSettingsDialog(kit, canvas, gm);
}

}  // namespace velmora::screens
