// The rewarded video's side of the match controller: the reward a completed video pays and
// the notices shown when no video can be shown.
//
// Two faults of the reward as first designed are mended here:
//   - the double reward could be paid again and again on one win (50, 100, 200 ... coins);
//     it is now paid once per won match (`doubleRewardOpen`, set by the match end);
//   - a skipped or failed double-reward video left `doublerewardbool` set, so a later gift
//     video paid a doubled match reward; a video that ends without its reward now clears
//     both reward-choice flags (videoEndedWithoutReward()).
#include <string>

#include "game/GameManager.h"
#include "game/SavedProgress.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ui/RefHelpers.h"
#include "platform/ui/Text.h"

namespace velmora {

namespace {

constexpr int kGiftXp = 10;
constexpr const char* kVideoNotAvailable = "video is not available now.";

void setNumber(const engine::Ref<engine::Text>& text, int value) {
    if (engine::Text* t = text.get()) t->text = std::to_string(value);
}

}  // namespace

void GameManager::payRewardedVideo() {
    engine::Preferences& p = prefs();
    if (!doublerewardbool) {
        progress::write(p, progress::totalXp,
                        progress::saturatingAdd(progress::read(p, progress::totalXp), kGiftXp));
        return;
    }
    doublerewardbool = false;
    if (!doubleRewardOpen) {
        engine::logInfo("double reward: this win's reward was already doubled");
        return;
    }
    doubleRewardOpen = false;
    coinsonwinpanelreward = progress::saturatingAdd(coinsonwinpanelreward, coinsonwinpanelreward);
    xponwinpanelreward = progress::saturatingAdd(xponwinpanelreward, xponwinpanelreward);
    setNumber(showwinpanelrewardcoins, coinsonwinpanelreward);
    setNumber(showwinpanelrewardxp, xponwinpanelreward);
    const int coins =
        progress::saturatingAdd(progress::read(p, progress::totalcoins), coinsonwinpanelreward);
    progress::write(p, progress::totalcoins, coins);
    const int xp =
        progress::saturatingAdd(progress::read(p, progress::totalXp), xponwinpanelreward);
    progress::write(p, progress::totalXp, xp);
    setNumber(coins_total_onMatchWin_panel, coins);
    setNumber(xp_on_win, xp);
}

bool GameManager::videoUnavailable(VideoNotice& shown) {
    if (rewardonotherpanel) {
        rewardonotherpanel = false;
        const struct {
            const engine::Ref<engine::GameObject>* panel;
            const engine::Ref<engine::GameObject>* notice;
            VideoNotice which;
        } rows[] = {
            {&store_panel, &notenoughXP, VideoNotice::Shop},
            {&ModeSelection, &video_not_available_text, VideoNotice::ModeSelection},
            {&AsiantournamentPanel, &video_not_available_text_onasian, VideoNotice::Asian},
            {&indianTournamentPanel, &video_not_available_text_onindian, VideoNotice::Indian},
            {&MenuPenelSet, &video_not_available_text_on_menupanel, VideoNotice::MainMenu},
            {&allleagues_panel, &video_not_available_text_on_allleaguespanel,
             VideoNotice::AllLeagues},
        };
        for (const auto& row : rows) {
            const engine::GameObject* panel = row.panel->get();
            if (!panel || !panel->activeSelf()) continue;
            if (engine::GameObject* notice = row.notice->get()) {
                notice->setActive(true);
                if (row.which == VideoNotice::Shop)
                    if (engine::Text* t = notice->getComponentInChildren<engine::Text>())
                        t->text = kVideoNotAvailable;
            }
            shown = row.which;
            return true;
        }
        return false;
    }
    doublerewardbool = false;
    return false;
}

void GameManager::videoEndedWithoutReward() {
    doublerewardbool = false;
    rewardonotherpanel = false;
}

void GameManager::hideVideoNotice(VideoNotice notice) {
    switch (notice) {
        case VideoNotice::Shop:
            hide_text_bouns();
            return;
        case VideoNotice::ModeSelection:
            engine::setShown(video_not_available_text, false);
            return;
        case VideoNotice::Asian:
            engine::setShown(video_not_available_text_onasian, false);
            return;
        case VideoNotice::Indian:
            engine::setShown(video_not_available_text_onindian, false);
            return;
        case VideoNotice::MainMenu:
            engine::setShown(video_not_available_text_on_menupanel, false);
            return;
        case VideoNotice::AllLeagues:
            engine::setShown(video_not_available_text_on_allleaguespanel, false);
            return;
    }
}

}  // namespace velmora
