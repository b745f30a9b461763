// GameManager's match end: a won match counts a league win, pays its reward into the
// balances and shows the win picture at 1.2 s and the win dialog at 4.2 s; a lost match
// pays nothing and shows the lose picture and the (league or non-league) lose dialog on
// the same delays. Both freeze the game under the dialog and show a rectangle banner and
// a full-screen advertisement.
#include <array>
#include <string>

#include "game/GameManager.h"
#include "game/SavedProgress.h"
#include "match/Player.h"
#include "platform/GameObject.h"
#include "platform/GameTime.h"
#include "platform/ui/RefHelpers.h"
#include "platform/ui/Text.h"
#include "services/AdsManagerCode.h"

namespace velmora {

using progress::League;

namespace {

// The reward of a won match.
constexpr int kWinCoins = 25;
constexpr int kWinXp = 10;
// The two stages after the deciding point, game seconds.
constexpr float kPictureDelay = 1.2f;
constexpr float kDialogDelay = 4.2f;

// Events by league (asian, indian, world) and win count (1 to 4 for wins, stored count
// 0 to 3 for losses).
constexpr std::array<std::array<const char*, 4>, 3> kWinEvents{{
    {"asian_first_win", "asian_second_win", "asian_third_win", "asian_fourth_win"},
    {"indian_first_win", "indian_second_win", "indian_third_win", "indian_fourth_win"},
    {"world_first_win", "world_second_win", "world_third_win", "world_fourth_win"},
}};
constexpr std::array<std::array<const char*, 4>, 3> kLoseEvents{{
    {"asian_first_lose", "asian_second_lose", "asian_third_lose", "asian_fourth_lose"},
    {"indian_first_lose", "indian_second_lose", "indian_third_lose", "indian_fourth_lose"},
    {"world_first_lose", "world_second_lose", "world_third_lose", "world_fourth_lose"},
}};

std::size_t row(League league) { return static_cast<std::size_t>(league); }

using engine::setShown;
using engine::setText;

}  // namespace

void GameManager::matchWon() {
    engine::Preferences& p = prefs();
    if (_isATournament) {
        if (const std::optional<League> league = progress::currentLeague(p)) {
            ++tournament_counter_int;
            // Wins past the fourth count on in memory only.
            if (tournament_counter_int >= 1 && tournament_counter_int <= 4) {
                progress::write(p, progress::winCountKey(*league), tournament_counter_int);
                AdsManagerCode::LogEvent(
                    kWinEvents[row(*league)][static_cast<std::size_t>(tournament_counter_int - 1)]);
            }
        }
    }
    Player::hit_value = 1;
    Player::player_hit = false;

    // The reward is stored before any dialog shows, so it stays even if the run ends now.
    coinsonwinpanelreward = kWinCoins;
    xponwinpanelreward = kWinXp;
    doubleRewardOpen = true;
    const int coins = progress::saturatingAdd(progress::read(p, progress::totalcoins), kWinCoins);
    progress::write(p, progress::totalcoins, coins);
    const int xp = progress::saturatingAdd(progress::read(p, progress::totalXp), kWinXp);
    progress::write(p, progress::totalXp, xp);
    setText(coins_total_onMatchWin_panel, coins);
    setText(xp_on_win, xp);

    setShown(gamePlayUI, false);
    invoke("show_win_text_image_original", kPictureDelay);
    invoke("show_win_text_Add_delay_original", kDialogDelay);
}

void GameManager::matchLost() {
    Player::hit_value = 1;
    Player::player_hit = false;
    setText(coins_total_onLosepanel, progress::read(prefs(), progress::totalcoins));
    setShown(gamePlayUI, false);
    invoke("show_win_text_image", kPictureDelay);
    invoke("show_win_text_Add_delay", kDialogDelay);
}

void GameManager::show_win_text_image_original() { setShown(dialogs.youwin_text_image, true); }

void GameManager::show_win_text_Add_delay_original() {
    if (_isATournament) {
        setShown(friendly_win_panel_btns, false);
        setShown(tournament_win_panel_btns, true);
    } else {
        setShown(friendly_win_panel_btns, true);
        setShown(tournament_win_panel_btns, false);
        AdsManagerCode::LogEvent("practice_match_win");
    }
    setShown(dialogs.youwin_text_image, false);
    setShown(dialogs.youWinDialog, true);
    time().timeScale = 0.0f;
    hidegameplayobjects();
    AdsManagerCode::ShowRectBannerAd(AdPosition::BottomLeft);
    AdsManagerCode::ShowSecondaryThanInterstitialAd();
}

void GameManager::show_win_text_image() { setShown(dialogs.youlose_text_image, true); }

void GameManager::show_win_text_Add_delay() {
    setShown(dialogs.youlose_text_image, false);
    if (_isATournament) {
        if (const std::optional<League> league = progress::currentLeague(prefs())) {
            const int won = progress::winCount(prefs(), *league);
            if (won >= 0 && won <= 3)
                AdsManagerCode::LogEvent(kLoseEvents[row(*league)][static_cast<std::size_t>(won)]);
        }
        setShown(dialogs.youLoseDialog, false);
        setShown(dialogs.youLoseDialog_tournament, true);
    } else {
        setShown(dialogs.youLoseDialog, true);
        setShown(dialogs.youLoseDialog_tournament, false);
        AdsManagerCode::LogEvent(losepracticeyaopenchallengematch ? "practice_match_lose"
                                                                  : "openchallenge_match_lose");
    }
    hidegameplayobjects();
    time().timeScale = 0.0f;
    AdsManagerCode::ShowRectBannerAd(AdPosition::BottomLeft);
    AdsManagerCode::ShowInterstitialAd2();
}

}  // namespace velmora
