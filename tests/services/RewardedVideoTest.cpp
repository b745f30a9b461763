// The rewarded video's reward and notices, and LogEvent with a failing analytics service.
#include <gtest/gtest.h>

#include <string>

#include "game/SavedProgress.h"
#include "platform/GameObject.h"
#include "platform/ui/Text.h"
#include "services/ServicesFixture.h"

namespace velmora::test {
namespace {

class RewardedVideo : public ServicesFixture {
protected:
    // The game on a phone where the rewarded placement plays, with a win just paid.
    void SetUp() override {
        install(2048, "countdown=0");
        frames(3);
        progress::write(engine().prefs(), progress::totalcoins, 65);
        progress::write(engine().prefs(), progress::totalXp, 15);
        gm().coinsonwinpanelreward = 25;
        gm().xponwinpanelreward = 10;
        gm().doubleRewardOpen = true;
    }
    int coins() { return progress::read(engine().prefs(), progress::totalcoins); }
    int xp() { return progress::read(engine().prefs(), progress::totalXp); }
    std::string text(const engine::Ref<engine::Text>& t) { return t.get() ? t->text : "?"; }
    // A command, then the player ends the video: watched to the end or skipped.
    void watch(const char* command, bool toTheEnd) {
        gm().tornament_fun(command);
        ASSERT_NE(ads().backend().fullScreen(), nullptr) << "no video for " << command;
        ASSERT_TRUE(ads().backend().endFullScreen(toTheEnd));
        frames(2);  // the placement loads again
    }
};

TEST_F(RewardedVideo, GiftPaysTenXpAndLeavesTheTexts) {
    const std::string shown = text(gm().xp_on_win);
    watch("rewarded_video_gift", true);
    EXPECT_EQ(xp(), 25);
    EXPECT_EQ(coins(), 65);
    EXPECT_EQ(text(gm().xp_on_win), shown);
}

TEST_F(RewardedVideo, DoubleRewardPaysOncePerWin) {
    watch("rewarded_video_double_reward", true);
    EXPECT_EQ(text(gm().showwinpanelrewardcoins), "50");
    EXPECT_EQ(text(gm().showwinpanelrewardxp), "20");
    EXPECT_EQ(coins(), 115);
    EXPECT_EQ(xp(), 35);
    EXPECT_EQ(text(gm().coins_total_onMatchWin_panel), "115");
    EXPECT_EQ(text(gm().xp_on_win), "35");
    EXPECT_FALSE(GameManager::doublerewardbool);
    // A second double-reward video on the same win pays nothing.
    watch("rewarded_video_double_reward", true);
    EXPECT_EQ(text(gm().showwinpanelrewardcoins), "50");
    EXPECT_EQ(coins(), 115);
    EXPECT_EQ(xp(), 35);
}

TEST_F(RewardedVideo, ASkippedDoubleRewardVideoThenAGiftPaysTenXp) {
    watch("rewarded_video_double_reward", false);
    EXPECT_FALSE(GameManager::doublerewardbool);
    EXPECT_EQ(coins(), 65);
    watch("rewarded_video_gift", true);
    EXPECT_EQ(xp(), 25);
    EXPECT_EQ(coins(), 65);
}

TEST_F(RewardedVideo, AFinishedDefaultPlacementPaysNothing) {
    GameManager::doublerewardbool = true;
    controller().OnSecondaryAdDidFinish("video", engine::ShowResult::Finished);
    EXPECT_EQ(coins(), 65);
    EXPECT_EQ(xp(), 15);
    EXPECT_TRUE(GameManager::doublerewardbool);
}

TEST_F(RewardedVideo, UnavailableVideoNotices) {
    // No video fills from here on.
    ads().backend().setConfig(engine::AdConfig::parse("fill=0"));
    ads().localSecondary().show("rewardedVideo");  // uses up the ready one
    ASSERT_TRUE(ads().backend().endFullScreen(false));
    frames(2);

    // In the shop: its notice with the text, hidden 3 s later.
    gm().CloseAllPanelActiveOne(gm().store_panel.get());
    gm().tornament_fun("rewarded_video_gift");
    ASSERT_NE(gm().notenoughXP.get(), nullptr);
    EXPECT_TRUE(gm().notenoughXP->activeSelf());
    const engine::Text* notice = gm().notenoughXP->getComponentInChildren<engine::Text>();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->text, "video is not available now.");
    EXPECT_FALSE(GameManager::rewardonotherpanel);
    frames(185);
    EXPECT_FALSE(gm().notenoughXP->activeSelf());

    // Both flags set: only the gift branch runs; the double reward stays asked for.
    GameManager::doublerewardbool = true;
    gm().tornament_fun("rewarded_video_gift");
    EXPECT_FALSE(GameManager::rewardonotherpanel);
    EXPECT_TRUE(GameManager::doublerewardbool);

    // The double reward alone: cleared, no notice.
    gm().tornament_fun("rewarded_video_double_reward");
    EXPECT_FALSE(GameManager::doublerewardbool);

    // No gift panel active: no notice, the flag cleared.
    gm().CloseAllPanelActiveOne(gm().gamePlayUI.get());
    gm().notenoughXP->setActive(false);
    GameManager::rewardonotherpanel = true;
    AdsManagerCode::ShowRewardedSecondaryAd();
    EXPECT_FALSE(GameManager::rewardonotherpanel);
    EXPECT_FALSE(gm().notenoughXP->activeSelf());
    EXPECT_EQ(xp(), 15);
}

TEST_F(RewardedVideo, HideTextBounsIsOneOperationUnderBothNames) {
    gm().notenoughXP->setActive(true);
    EXPECT_TRUE(controller().callOperation("hide_text_bouns"));
    EXPECT_FALSE(gm().notenoughXP->activeSelf());
    gm().notenoughXP->setActive(true);
    EXPECT_TRUE(gm().callOperation("hide_text_bouns"));
    EXPECT_FALSE(gm().notenoughXP->activeSelf());
}

class Analytics : public ServicesFixture {};

TEST_F(Analytics, AFailingServiceNeverReachesTheCaller) {
    install(2048, "analytics=error");
    sink.clear();
    EXPECT_NO_THROW(AdsManagerCode::LogEvent("open_match_clicked"));
    int lines = 0;
    for (const auto& l : sink.texts())
        if (l.find("analytics service failed") != std::string::npos) ++lines;
    EXPECT_EQ(lines, 1);
    EXPECT_TRUE(ads().localAnalytics().events().empty());
}

TEST_F(Analytics, EventsAreKeptInOrderAndCollectionSwitchesOnWhenAvailable) {
    install(2048, "latency=0");
    EXPECT_FALSE(ads().analytics().collectionEnabled()) << "the answer comes later";
    frames(2);
    EXPECT_TRUE(ads().analytics().collectionEnabled());
    AdsManagerCode::LogEvent("allleagues_btn_clicked");
    AdsManagerCode::LogEvent("asian_league_clicked");
    EXPECT_EQ(ads().localAnalytics().events(),
              (std::vector<std::string>{"allleagues_btn_clicked", "asian_league_clicked"}));
}

TEST_F(Analytics, AnUnavailableServiceLeavesCollectionOffButKeepsEvents) {
    install(2048, "analytics=unavailable");
    frames(3);
    EXPECT_FALSE(ads().analytics().collectionEnabled());
    AdsManagerCode::LogEvent("practice_match_win");
    EXPECT_EQ(ads().localAnalytics().events().size(), 1u);
}

}  // namespace
}  // namespace velmora::test
