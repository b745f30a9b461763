// The match end: league wins and their events, the reward and the balances, the two
// stages at 1.2 s and 4.2 s, the lose events by stored win count, and saturating balances.
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "career/CareerFixture.h"
#include "game/SavedProgress.h"
#include "match/Player.h"
#include "services/AdsManagerCode.h"

namespace velmora::test {
namespace {

using progress::League;

class MatchEnd : public CareerFixture {
protected:
    void SetUp() override {
        CareerFixture::SetUp();
        // The scene's start resets the win counts to 0, so a test has to store its own values
        // after this call.
        wake();
        gm->gamePlayUI->setActive(true);
        for (engine::GameObject* o : gameplay) o->setActive(true);
        // Both values differ from the 1 and false expected after a match, so the reset can be seen
        // to happen.
        Player::hit_value = 3;
        Player::player_hit = true;
    }

    // Stores the win count only; the in-memory tournament_counter_int is separate, and a test that
    // depends on it sets it itself.
    void enterLeague(League league, int storedWins) {
        GameManager::_isATournament = true;
        progress::write(prefs(), progress::leagueKey(league), 1);
        progress::write(prefs(), progress::winCountKey(league), storedWins);
    }

    // Runs frames until `seconds` of game time have passed since now.
    void runFor(float seconds) {
        // The target is fixed once, and the small tolerance below keeps rounding in the summed
        // frame times from costing an extra frame. Calls add up: 1.2 and then 3.0 reach the 4.2 s
        // stage.
        const float until = engine.time().time + seconds;
        while (engine.time().time < until - 1e-4f) step();
    }
};

// ---- Won matches ------------------------------------------------------------------------------

TEST_F(MatchEnd, NonLeagueWinPaysShowsThePictureThenTheDialog) {
    progress::write(prefs(), progress::totalcoins, 100);
    progress::write(prefs(), progress::totalXp, 7);
    // A value other than 0, so the check further down shows that a win outside a league neither
    // raises nor clears the counter.
    GameManager::tournament_counter_int = 2;
    // With the score already at 10, the opponent's foul ends the match inside the call, which is
    // why the reward is checked before any frame runs.
    GameManager::playerScore = 10;
    gm->foulFrom("opponent");

    // At once: the reward is stored and shown, the match screen goes.
    EXPECT_EQ(progress::read(prefs(), progress::totalcoins), 125);
    EXPECT_EQ(progress::read(prefs(), progress::totalXp), 17);
    EXPECT_EQ(gm->coinsonwinpanelreward, 25);
    EXPECT_EQ(gm->xponwinpanelreward, 10);
    EXPECT_EQ(textOf(gm->coins_total_onMatchWin_panel), "125");
    EXPECT_EQ(textOf(gm->xp_on_win), "17");
    EXPECT_EQ(textOf(gm->showwinpanelrewardcoins), "25");  // not rewritten
    EXPECT_FALSE(shown(gm->gamePlayUI));
    EXPECT_EQ(Player::hit_value, 1);
    EXPECT_FALSE(Player::player_hit);
    EXPECT_EQ(GameManager::tournament_counter_int, 2);
    EXPECT_FALSE(shown(gm->dialogs.youwin_text_image));

    runFor(1.2f);
    EXPECT_TRUE(shown(gm->dialogs.youwin_text_image));
    EXPECT_FALSE(shown(gm->dialogs.youWinDialog));
    // Outside a league the win event is sent with the dialog, not with the picture; a league win
    // sends its event at once.
    EXPECT_TRUE(events().empty());

    runFor(3.0f);
    EXPECT_FALSE(shown(gm->dialogs.youwin_text_image));
    EXPECT_TRUE(shown(gm->dialogs.youWinDialog));
    EXPECT_TRUE(shown(gm->friendly_win_panel_btns));
    EXPECT_FALSE(shown(gm->tournament_win_panel_btns));
    EXPECT_EQ(events(), std::vector<std::string>{"practice_match_win"});
    EXPECT_FLOAT_EQ(engine.time().timeScale, 0.0f);
    for (const engine::GameObject* o : gameplay) EXPECT_FALSE(o->activeSelf()) << o->name();
    EXPECT_EQ(AdsManagerCode::ShowRectBannerAd_calls, 1);
    EXPECT_EQ(AdsManagerCode::lastRectBannerPosition, "bottomLeft");
    // A win asks for this interstitial and a loss for ShowInterstitialAd2, so the zero on the next
    // line catches a mix-up of the two paths.
    EXPECT_EQ(AdsManagerCode::ShowSecondaryThanInterstitialAd_calls, 1);
    EXPECT_EQ(AdsManagerCode::ShowInterstitialAd2_calls, 0);
}

// One league win, with the in-memory counter before and after it kept apart from the count in the
// store, because the two can differ.
struct LeagueWinCase {
    const char* name;
    std::optional<League> league;  // none: no league key reads 1
    int counterBefore;
    int counterAfter;
    int storedAfter;    // the league's win count after (-1: not checked)
    const char* event;  // nullptr: none
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the struct's namespace;
// without it a failure would print the case as raw bytes.
void PrintTo(const LeagueWinCase& c, std::ostream* os) { *os << c.name; }

class MatchEndLeagueWin : public MatchEnd, public ::testing::WithParamInterface<LeagueWinCase> {};

TEST_P(MatchEndLeagueWin, CountsTheWinAndSendsItsEvent) {
    const LeagueWinCase& c = GetParam();
    // Set here as well as in enterLeague, because the case without a league skips that call and
    // still has to count as a tournament.
    GameManager::_isATournament = true;
    // The stored 4 is deliberately out of step with the counter. In AsianFirst the counter goes
    // from 0 to 1 and the store must then read 1, which shows that the counter is written over the
    // old count; adding to the stored value would give 5.
    if (c.league) enterLeague(*c.league, 4);
    GameManager::tournament_counter_int = c.counterBefore;
    GameManager::playerScore = 10;
    gm->foulFrom("opponent");
    EXPECT_EQ(GameManager::tournament_counter_int, c.counterAfter);
    if (c.league && c.storedAfter >= 0) {
        EXPECT_EQ(progress::winCount(prefs(), *c.league), c.storedAfter);
    }
    EXPECT_EQ(events(), c.event ? std::vector<std::string>{c.event} : std::vector<std::string>{});

    // The dialog offers the league's buttons and sends no further event.
    runFor(4.2f);
    EXPECT_TRUE(shown(gm->tournament_win_panel_btns));
    EXPECT_FALSE(shown(gm->friendly_win_panel_btns));
    // The event itself was compared above, so an unchanged size is enough to show that the dialog
    // added none.
    EXPECT_EQ(events().size(), c.event ? 1u : 0u);
    // Paid once from an empty balance, and also in the cases that count no win or send no event.
    EXPECT_EQ(progress::read(prefs(), progress::totalcoins), 25);
}

// The fifth win raises the counter from 4 to 5 but leaves the store at 4 and sends nothing. With
// no current league even the counter stays at 1.
INSTANTIATE_TEST_SUITE_P(
    Leagues, MatchEndLeagueWin,
    ::testing::Values(LeagueWinCase{"AsianFirst", League::asian, 0, 1, 1, "asian_first_win"},
                      LeagueWinCase{"AsianThird", League::asian, 2, 3, 3, "asian_third_win"},
                      LeagueWinCase{"IndianSecond", League::indian, 1, 2, 2, "indian_second_win"},
                      LeagueWinCase{"WorldFourth", League::world, 3, 4, 4, "world_fourth_win"},
                      LeagueWinCase{"FifthWinCountsInMemoryOnly", League::world, 4, 5, 4, nullptr},
                      LeagueWinCase{"NoCurrentLeague", std::nullopt, 1, 1, -1, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// Adding 25 to a balance 10 below the int maximum would pass it by 15, and the xp is already at
// the maximum, so both must stop there. The label has to show the same capped number.
TEST_F(MatchEnd, BalancesSaturateInsteadOfWrapping) {
    constexpr int kMax = std::numeric_limits<int>::max();
    progress::write(prefs(), progress::totalcoins, kMax - 10);
    progress::write(prefs(), progress::totalXp, kMax);
    GameManager::playerScore = 10;
    gm->foulFrom("opponent");
    EXPECT_EQ(progress::read(prefs(), progress::totalcoins), kMax);
    EXPECT_EQ(progress::read(prefs(), progress::totalXp), kMax);
    EXPECT_EQ(textOf(gm->coins_total_onMatchWin_panel), std::to_string(kMax));
}

// ---- Lost matches -----------------------------------------------------------------------------

struct LossCase {
    const char* name;
    // When false, the test ignores the next two fields and expects the ordinary lose dialog.
    bool league;
    League which;
    // The event names the match being played, one past the stored wins: 0 gives the first and 2
    // the third, while 4 leaves no event to send.
    int storedWins;
    // Decides the event outside a league only; AsianFirst sets it and still expects the league's
    // event.
    bool practice;  // losepracticeyaopenchallengematch
    const char* event;
};

void PrintTo(const LossCase& c, std::ostream* os) { *os << c.name; }

class MatchEndLoss : public MatchEnd, public ::testing::WithParamInterface<LossCase> {};

TEST_P(MatchEndLoss, PaysNothingAndShowsTheLoseDialogOfItsKind) {
    const LossCase& c = GetParam();
    progress::write(prefs(), progress::totalcoins, 40);
    if (c.league) enterLeague(c.which, c.storedWins);
    // Written in every case, since a static keeps its value from one test to the next within a
    // process.
    GameManager::losepracticeyaopenchallengematch = c.practice;
    GameManager::opponentScore = 10;
    gm->foulFrom("player");

    EXPECT_EQ(progress::read(prefs(), progress::totalcoins), 40);
    EXPECT_EQ(progress::read(prefs(), progress::totalXp), 0);
    // The label starts empty, so "40" proves that the balance was written to it although nothing
    // was paid.
    EXPECT_EQ(textOf(gm->coins_total_onLosepanel), "40");
    EXPECT_FALSE(shown(gm->gamePlayUI));

    runFor(1.2f);
    EXPECT_TRUE(shown(gm->dialogs.youlose_text_image));
    runFor(3.0f);
    EXPECT_FALSE(shown(gm->dialogs.youlose_text_image));
    // Exactly one of the two dialogs may show, chosen by whether a league is being played.
    EXPECT_EQ(shown(gm->dialogs.youLoseDialog_tournament), c.league);
    EXPECT_EQ(shown(gm->dialogs.youLoseDialog), !c.league);
    // Compared after both stages, so an event sent twice or at the wrong kind of loss would fail
    // here.
    EXPECT_EQ(events(), c.event ? std::vector<std::string>{c.event} : std::vector<std::string>{});
    EXPECT_FLOAT_EQ(engine.time().timeScale, 0.0f);
    EXPECT_EQ(AdsManagerCode::ShowInterstitialAd2_calls, 1);
    EXPECT_EQ(AdsManagerCode::lastRectBannerPosition, "bottomLeft");
    if (c.league) {
        // A loss must not take away wins already stored.
        EXPECT_EQ(progress::winCount(prefs(), c.which), c.storedWins);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, MatchEndLoss,
    ::testing::Values(LossCase{"Practice", false, League::asian, 0, true, "practice_match_lose"},
                      LossCase{"OpenChallenge", false, League::asian, 0, false,
                               "openchallenge_match_lose"},
                      LossCase{"AsianFirst", true, League::asian, 0, true, "asian_first_lose"},
                      LossCase{"IndianThird", true, League::indian, 2, false, "indian_third_lose"},
                      LossCase{"WorldFourth", true, League::world, 3, false, "world_fourth_lose"},
                      LossCase{"AfterTheFourthWin", true, League::world, 4, false, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velmora::test
