// League progression and match set-up: the league table through Next, first and following
// rounds, the tutorial step, the non-league set-up with its single redraws, tournamentNext,
// the asian match panel, the second round against "Taviro", out-of-range stored indices,
// and the start panels' flag grids.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "career/CareerFixture.h"
#include "career/Tournament.h"
#include "game/SavedProgress.h"
#include "match/Player.h"
#include "platform/Random.h"
#include "services/AdsManagerCode.h"

namespace velmora::test {
namespace {

using progress::League;

// Puts the game into a chosen career state, calls one of gm's set-up methods and reads the result
// back from the widgets, the GameManager statics and the stored progress. Each test starts from a
// woken scene with the tutorial value at 3. League tests call playLeague before Next, because Next
// picks its round from the stored league key and the win counter together.
class TournamentSetUp : public CareerFixture {
protected:
    void SetUp() override {
        // The base goes first: wake and prefs come from it.
        CareerFixture::SetUp();
        wake();
        progress::write(prefs(), progress::forTutorial, 3);
    }

    // Sets the three values that together make a league round: the tournament flag, the league's
    // stored key and the number of wins so far, so 0 means the first round. It leaves the other
    // leagues' keys alone, so a test should call it for one league only.
    void playLeague(League league, int counter) {
        GameManager::_isATournament = true;
        progress::write(prefs(), progress::leagueKey(league), 1);
        GameManager::tournament_counter_int = counter;
    }
};

struct RoundCase {
    League league;
    int counter;  // wins so far
    const char* opponent;
    const char* flag;        // the opponent's flag: the league's list at the table's index
    const char* playerFlag;  // the league's list at "saveCountry" 7
};

class TournamentRounds : public TournamentSetUp, public ::testing::WithParamInterface<RoundCase> {};

// The stored country 7 picks both the player's flag in the league's list and the uniform. For the
// world league with one win, Next must show "Jasper Holmqvane" with "world_11" against the
// player's "world_7".
TEST_P(TournamentRounds, NextSetsUpTheRoundOfTheLeagueTable) {
    const RoundCase& c = GetParam();
    progress::write(prefs(), progress::saveCountry, 7);
    progress::write(prefs(), progress::saveName, "Ana");
    playLeague(c.league, c.counter);
    gm->Next();
    EXPECT_EQ(textOf(gm->opponentName), c.opponent);
    EXPECT_EQ(sprite(gm->opponent_f), c.flag);
    EXPECT_EQ(sprite(gm->player_f), c.playerFlag);
    EXPECT_EQ(textOf(gm->showPlayerName), "Ana");
    EXPECT_EQ(uniform(gm->Player_Material), "uni_7");
    EXPECT_EQ(uniform(gm->opponentMaterial), "opp_0");
    EXPECT_TRUE(shown(gm->gamePlayUI));
    // The key must survive Next, or a second call would no longer find its league.
    EXPECT_EQ(progress::read(prefs(), progress::leagueKey(c.league)), 1);
}

// The flag indices do not simply follow the rounds, for example 2, 5, 6, 3 for the asian league,
// and none of them is 7. A flag taken by round number or swapped with the player's therefore fails
// a row.
INSTANTIATE_TEST_SUITE_P(
    LeagueTable, TournamentRounds,
    ::testing::Values(RoundCase{League::asian, 0, "Tau Wen Ri", "asia_2", "asia_7"},
                      RoundCase{League::asian, 1, "Anto Qeselmar", "asia_5", "asia_7"},
                      RoundCase{League::asian, 2, "Sorel Ivanko", "asia_6", "asia_7"},
                      RoundCase{League::asian, 3, "DERVAL K. T.", "asia_3", "asia_7"},
                      RoundCase{League::indian, 0, "Miro Dallequin", "ind_0", "ind_7"},
                      RoundCase{League::indian, 1, "Oskar Tilvane", "ind_1", "ind_7"},
                      RoundCase{League::indian, 2, "Lusan Perrow", "ind_6", "ind_7"},
                      RoundCase{League::indian, 3, "Teodor Vannick", "ind_9", "ind_7"},
                      RoundCase{League::world, 0, "Niels Bramor", "world_15", "world_7"},
                      RoundCase{League::world, 1, "Jasper Holmqvane", "world_11", "world_7"},
                      RoundCase{League::world, 2, "Emmerich", "world_4", "world_7"},
                      RoundCase{League::world, 3, "Corin", "world_8", "world_7"}));

TEST_F(TournamentSetUp, FirstRoundKeepsTheCourtAFollowingRoundResetsIt) {
    playLeague(League::world, 0);
    // The count is static and may already be above zero, so the test compares its growth.
    const int bannersHidden = AdsManagerCode::HideRectBannerAd_calls;
    GameManager::playerScore = 4;
    gm->dialogs.youWinDialog->setActive(true);
    gm->worldtournamentPanel->setActive(true);
    gm->Next();
    EXPECT_EQ(GameManager::playerScore, 4);
    EXPECT_TRUE(shown(gm->dialogs.youWinDialog));
    EXPECT_FALSE(shown(gm->worldtournamentPanel));

    GameManager::tournament_counter_int = 1;
    gm->Next();
    EXPECT_EQ(GameManager::playerScore, 0);
    EXPECT_FALSE(shown(gm->dialogs.youWinDialog));
    // Checks the sum over both calls: the first round and the following one together add two.
    EXPECT_EQ(AdsManagerCode::HideRectBannerAd_calls, bannersHidden + 2);
}

TEST_F(TournamentSetUp, AfterTheFourthWinTheLastOpponentStaysAfterTheFifthRoundOneComes) {
    // The call with three wins is needed to put the fourth opponent on screen. With four wins the
    // name must then stay, and with five the table starts again at its first row.
    playLeague(League::asian, 3);
    gm->Next();
    GameManager::tournament_counter_int = 4;
    gm->Next();
    EXPECT_EQ(textOf(gm->opponentName), "DERVAL K. T.");
    GameManager::tournament_counter_int = 5;
    gm->Next();
    EXPECT_EQ(textOf(gm->opponentName), "Tau Wen Ri");
}

TEST_F(TournamentSetUp, NextWithoutACurrentLeagueStopsAfterTheTutorialStep) {
    GameManager::_isATournament = true;
    // Replaces the 3 from SetUp so that Next takes the tutorial step.
    progress::write(prefs(), progress::forTutorial, 2);
    // All three start as true, so finding them false afterwards shows that Next cleared them.
    Player::straight_bool = Player::right_bool = Player::left_bool = true;
    gm->opponentName->text = "before";
    gm->Next();
    EXPECT_EQ(textOf(gm->opponentName), "before");
    EXPECT_FLOAT_EQ(engine.time().timeScale, 0.0f);
    EXPECT_FALSE(Player::straight_bool || Player::right_bool || Player::left_bool);
    EXPECT_FALSE(hints[0]->activeSelf());
    EXPECT_FALSE(hints[3]->activeSelf());
    EXPECT_TRUE(hints[4]->activeSelf());  // the swipe hint
    for (const engine::GameObject* o : gameplay) EXPECT_TRUE(o->activeSelf()) << o->name();
}

// ---- Non-league set-up and its single redraws ---------------------------------------------------

struct RedrawCase {
    // Becomes the end of the test's name, so GoogleTest needs it to be unique and without spaces.
    const char* name;
    std::vector<int> draws;  // flag, (flag again), name, uniform, (uniform again)
    const char* flag;
    const char* opponent;
    const char* uniform;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// RedrawCase.
void PrintTo(const RedrawCase& c, std::ostream* os) { *os << c.name; }

class TournamentRedraws : public TournamentSetUp,
                          public ::testing::WithParamInterface<RedrawCase> {};

// A draw that equals the player's 4 takes one more value from the script, which shifts the later
// ones. With 4, 9, 0, 3 the flag 4 is replaced by 9, then 0 gives "Name0" and 3 gives "uni_3". A
// second 4 is kept.
TEST_P(TournamentRedraws, AnEqualDrawIsRedrawnOnce) {
    const RedrawCase& c = GetParam();
    // The player's flag and uniform are "flag_4"/"uni_4": the main-menu list holds the same
    // sprite names here, so equality with flags_players can be drawn.
    gm->all_flags_mainmenu = gm->flags_players;
    progress::write(prefs(), progress::saveCountry, 4);
    engine::Random& random = engine.random();
    for (int d : c.draws) random.scriptInts({d});
    GameManager::_isATournament = false;
    gm->Next();
    EXPECT_EQ(sprite(gm->player_f), "flag_4");
    EXPECT_EQ(sprite(gm->opponent_f), c.flag);
    EXPECT_EQ(textOf(gm->opponentName), c.opponent);
    EXPECT_EQ(uniform(gm->opponentMaterial), c.uniform);
    EXPECT_EQ(textOf(gm->showPlayerName), "Player");
}

// A row has three values without a redraw and four with one. No row redraws both the flag and the
// uniform.
INSTANTIATE_TEST_SUITE_P(
    Draws, TournamentRedraws,
    ::testing::Values(RedrawCase{"NoneEqual", {1, 2, 3}, "flag_1", "Name2", "uni_3"},
                      RedrawCase{"FlagRedrawn", {4, 9, 0, 3}, "flag_9", "Name0", "uni_3"},
                      RedrawCase{"SecondEqualFlagStays", {4, 4, 1, 3}, "flag_4", "Name1", "uni_3"},
                      RedrawCase{"UniformRedrawn", {1, 0, 4, 8}, "flag_1", "Name0", "uni_8"},
                      RedrawCase{
                          "SecondEqualUniformStays", {1, 0, 4, 4}, "flag_1", "Name0", "uni_4"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- tournamentNext, tournament, tournament_round2 ----------------------------------------------

TEST_F(TournamentSetUp, TournamentNextOutsideALeagueIsTheMenuButton) {
    GameManager::_isATournament = false;
    gm->gamePlayUI->setActive(true);
    gm->tournamentNext();
    EXPECT_TRUE(shown(gm->ModeSelection));
    EXPECT_FALSE(shown(gm->gamePlayUI));
}

TEST_F(TournamentSetUp, TournamentNextAfterTheFirstWorldWinSetsUpRoundTwo) {
    // The counter already includes the win, so tournamentNext must use the row for 1 as it stands.
    playLeague(League::world, 1);
    GameManager::playerScore = 10;
    gm->dialogs.youWinDialog->setActive(true);
    gm->tournamentNext();
    EXPECT_EQ(textOf(gm->opponentName), "Jasper Holmqvane");
    EXPECT_EQ(sprite(gm->opponent_f), "world_11");
    EXPECT_EQ(GameManager::playerScore, 0);
    EXPECT_FALSE(shown(gm->dialogs.youWinDialog));
}

// tournament sets the tournament flag itself and takes both flags from the general list, not the
// asian one. Running tournament_round2 afterwards shows the flag going from true back to false.
TEST_F(TournamentSetUp, AsianMatchPanelAndTheSecondRoundAgainstTaviro) {
    progress::write(prefs(), progress::saveCountry, 3);
    gm->matchPanel->setActive(true);
    gm->tournament();
    EXPECT_TRUE(GameManager::_isATournament);
    EXPECT_EQ(sprite(gm->player_f), "flag_3");
    EXPECT_EQ(sprite(gm->opponent_f), "flag_14");
    EXPECT_FALSE(shown(gm->matchPanel));
    EXPECT_TRUE(shown(gm->gamePlayUI));

    GameManager::playerScore = 6;
    gm->matchPanel_Round2->setActive(true);
    gm->tournament_round2();
    EXPECT_FALSE(GameManager::_isATournament);
    EXPECT_EQ(textOf(gm->opponentName), "Taviro");
    EXPECT_EQ(sprite(gm->opponent_f), "flag_21");
    EXPECT_EQ(uniform(gm->opponentMaterial), "opp_0");
    EXPECT_EQ(GameManager::playerScore, 0);
    EXPECT_FALSE(shown(gm->matchPanel_Round2));
}

// ---- Stored indices outside their lists -------------------------------------------------------

TEST_F(TournamentSetUp, StoredIndicesOutsideTheirListsFallBackToEntryZero) {
    // One bad country index affects two lists, so both the flag and the uniform must fall back to
    // entry 0. The -1 below covers the other end of the range.
    progress::write(prefs(), progress::saveCountry, 26);
    prefs().setInt("match", -1);
    playLeague(League::indian, 0);
    gm->Next();
    EXPECT_EQ(sprite(gm->player_f), "ind_0");
    EXPECT_EQ(uniform(gm->Player_Material), "uni_0");
    EXPECT_EQ(uniform(gm->opponentMaterial), "opp_0");
    EXPECT_TRUE(sink.contains("index 26 lies outside indian"));
    EXPECT_TRUE(sink.contains("index -1 lies outside opponentTextures"));
}

TEST(TournamentEntry, EmptyListShowsNothingAndLogs) {
    engine::LogSink sink;
    // Declared after the sink, so it is destroyed first and never outlives it.
    engine::ScopedLogSink scoped(sink);
    EXPECT_FALSE(Tournament::entryAt({}, 0, "opponentNames").has_value());
    EXPECT_TRUE(sink.contains("opponentNames is empty"));
    // The last argument is the list's name for the log.
    EXPECT_EQ(Tournament::entryAt({"a", "b"}, 1, "x"), "b");
}

// ---- The start panels' flag grids -----------------------------------------------------------

TEST_F(TournamentSetUp, FlagChoiceGoesToTheCurrentLeaguesWidgets) {
    // The stored key alone directs the choice to this league's widgets; the test does not set the
    // tournament flag.
    progress::write(prefs(), progress::indian_league_save, 1);
    gm->all_flags_indian_league->setActive(true);
    gm->flag_selected(3);
    EXPECT_EQ(GameManager::selected_flag_index, 3);
    EXPECT_EQ(progress::read(prefs(), progress::saveCountry), 3);
    EXPECT_EQ(sprite(gm->selected_flag_indian_league), "ind_3");
    EXPECT_TRUE(gm->selected_flag_indian_league->gameObject().activeSelf());
    EXPECT_TRUE(shown(gm->startButton_indian_league));
    EXPECT_TRUE(shown(gm->change_country_button_indian_league));
    EXPECT_FALSE(shown(gm->all_flags_indian_league));
    EXPECT_FALSE(shown(gm->startButton));  // the main profile's widgets stay

    // Reopening the grid must not erase the choice: country 3 stays stored until another flag is
    // picked.
    gm->changeCountry();
    EXPECT_TRUE(shown(gm->all_flags_indian_league));
    EXPECT_FALSE(shown(gm->startButton_indian_league));
    EXPECT_EQ(progress::read(prefs(), progress::saveCountry), 3);
}

}  // namespace
}  // namespace velmora::test
