// The league table and GameManager's match set-up: the main menu's Play, the friendly
// flag, Next (tutorial step, following round, first round, or the non-league set-up),
// tournamentNext, the asian match panel's tournament and the second-round match against
// "Taviro". The flag grids of the start panels are the profile's (src/menus/Profile.cpp).
#include "career/Tournament.h"

#include <array>
#include <string>

#include "game/GameManager.h"
#include "match/Player.h"
#include "platform/Behaviour.h"
#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/GameTime.h"
#include "platform/Log.h"
#include "platform/Operations.h"
#include "platform/Random.h"
#include "platform/render/Material.h"
#include "platform/render/RenderModule.h"
#include "platform/render/Texture.h"
#include "platform/ui/Image.h"
#include "platform/ui/RefHelpers.h"
#include "platform/ui/Text.h"
#include "services/AdsManagerCode.h"

namespace velmora {

using progress::League;

namespace {

// Rounds 1 to 4 of each league: the opponent and its flag in the league's flag list.
constexpr std::array<Tournament::Round, Tournament::kRounds> kAsian{{
    {"Tau Wen Ri", 2},
    {"Anto Qeselmar", 5},
    {"Sorel Ivanko", 6},
    {"DERVAL K. T.", 3},
}};
// Flag 9 needs `indian_league_flags` to hold at least ten entries; with a shorter list entryAt()
// falls back to entry 0 and logs it.
constexpr std::array<Tournament::Round, Tournament::kRounds> kIndian{{
    {"Miro Dallequin", 0},
    {"Oskar Tilvane", 1},
    {"Lusan Perrow", 6},
    {"Teodor Vannick", 9},
}};
// The order of the rows is the order of the rounds. Flag 15 needs `world_league_flags` to hold at
// least sixteen entries.
constexpr std::array<Tournament::Round, Tournament::kRounds> kWorld{{
    {"Niels Bramor", 15},
    {"Jasper Holmqvane", 11},
    {"Emmerich", 4},
    {"Corin", 8},
}};

// "forTutorial" while the swipe tutorial is pending.
constexpr int kTutorialPending = 2;
// The fixed opponents' flags in `flags_players`: the asian match panel's and Taviro's.
constexpr int kAsianPanelOpponentFlag = 14;
// Both indices are positions in `flags_players`, so reordering that list changes the flags shown;
// 21 needs at least 22 entries.
constexpr int kTaviroFlag = 21;

using engine::setShown;
using engine::setText;
using engine::showSprite;

// Returns a reference into `gm`, not a copy. The asian league has no list of its own here: it
// shares the main menu's, which the non-league match also uses. Its case leaves the switch so that
// the last return also covers a value outside the enum.
const std::vector<std::string>& leagueFlags(const GameManager& gm, League league) {
    switch (league) {
        case League::indian:
            return gm.indian_league_flags;
        case League::world:
            return gm.world_league_flags;
        case League::asian:
            break;
    }
    return gm.all_flags_mainmenu;
}

// The screen that Next() hides when a match of this league starts; the asian panel is also the
// answer for a value outside the enum.
const engine::Ref<engine::GameObject>& leagueScreen(const GameManager& gm, League league) {
    switch (league) {
        case League::indian:
            return gm.indianTournamentPanel;
        case League::world:
            return gm.worldtournamentPanel;
        case League::asian:
            break;
    }
    return gm.AsiantournamentPanel;
}

// A league opponent's uniform: `opponentTextures` at "match".
void dressLeagueOpponent(GameManager& gm) {
    // The index is stored, not drawn, so the uniform stays the same until "match" changes. A
    // missing key reads as 0, the first texture.
    const int index = gm.prefs().getInt(progress::match.name, 0);
    if (auto uniform = Tournament::entryAt(gm.opponentTextures, index, "opponentTextures"))
        Tournament::wearUniform(gm.gameObject().scene().engine(), gm.opponentMaterial.get(),
                                *uniform);
}

// `round` counts from 1 and picks both the flag and the name. World round 2 reads `kWorld[1]`:
// "Jasper Holmqvane" with entry 11 of `world_league_flags`. The uniform is separate, see
// dressLeagueOpponent().
void showLeagueOpponent(GameManager& gm, League league, int round) {
    const Tournament::Round& r = Tournament::round(league, round);
    showSprite(gm.opponent_f, Tournament::entryAt(leagueFlags(gm, league), r.flag,
                                                  Tournament::leagueName(league)));
    setText(gm.opponentName, r.opponent);
}

// The non-league match from Next: the player's main-menu flag, a random opponent.
void setUpNonLeagueMatch(GameManager& gm) {
    setShown(gm.EnterName, false);
    setShown(gm.gamePlayUI, true);
    // The player must be dressed before the opponent: dressRandomOpponent() reads the flag image
    // and the material set here to avoid giving both sides the same look.
    Tournament::dressPlayer(gm, gm.all_flags_mainmenu, "all_flags_mainmenu");
    Tournament::dressRandomOpponent(gm);
}

}  // namespace

// ---- The league table and the careful reads ------------------------------------------------

const Tournament::Round& Tournament::round(League league, int k) {
    // The range is tested on the signed value before the cast, so a negative `k` cannot wrap to a
    // huge index. `k` = 3 gives 2; `k` = 0 or 5 gives 0, which keeps `at` within the four rows.
    const std::size_t at = (k >= 1 && k <= kRounds) ? static_cast<std::size_t>(k - 1) : 0;
    switch (league) {
        case League::indian:
            return kIndian[at];
        case League::world:
            return kWorld[at];
        case League::asian:
            break;
    }
    return kAsian[at];
}

// Next() passes this name to entryAt() as the list's name, so it appears in log lines. The strings
// are literals and need no freeing.
const char* Tournament::leagueName(League league) {
    switch (league) {
        case League::indian:
            return "indian";
        case League::world:
            return "world";
        case League::asian:
            break;
    }
    return "asian";
}

// Returns a copy, so the result stays valid if the list changes afterwards.
std::optional<std::string> Tournament::entryAt(const std::vector<std::string>& list, int index,
                                               const char* what) {
    // Tested before the index, because the fallback below calls front(), which is undefined on an
    // empty vector.
    if (list.empty()) {
        engine::logWarning(std::string("Tournament: the list ") + what +
                           " is empty; nothing shown");
        return std::nullopt;
    }
    // The negative test comes first, since the cast would turn -1 into a very large number. With
    // 10 entries, 9 is the last index accepted; 10 and -1 both give entry 0.
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) {
        engine::logWarning(std::string("Tournament: index ") + std::to_string(index) +
                           " lies outside " + what + " (" + std::to_string(list.size()) +
                           " entries); entry 0 used");
        return list.front();
    }
    return list[static_cast<std::size_t>(index)];
}

// drawAvoiding() uses the result as an index without a check, so the upper bound of `range` has to
// be exclusive. An empty list takes no number from the generator.
int Tournament::drawIndex(engine::Random& random, std::size_t count) {
    return count == 0 ? 0 : random.range(0, static_cast<int>(count));
}

void Tournament::wearUniform(engine::Engine& engine, engine::Material* material,
                             const std::string& textureName) {
    // Without a material the call ends before any texture is looked up or created.
    if (!material) return;
    std::shared_ptr<engine::Texture> texture;
    if (engine::RenderModule* render = engine::renderOf(engine)) {
        texture = render->textures().texture(textureName);
        if (!texture)
            texture = render->textures().createTexture(textureName, 1, 1, engine::Color::white());
    } else {
        // Without a render module there is no table to share textures through, so each call makes
        // its own. It still carries the name, which is what uniformOf() compares by.
        texture = std::make_shared<engine::Texture>(textureName, 1, 1, engine::Color::white());
    }
    material->mainTexture = std::move(texture);
}

std::string Tournament::uniformOf(const engine::Material* material) {
    return material ? material->textureName() : std::string();
}

// An empty list gives 0, which is not a usable index; callers pass the result through entryAt(),
// which handles that case.
int Tournament::drawAvoiding(engine::Random& random, const std::vector<std::string>& list,
                             const std::string& avoid) {
    int r = drawIndex(random, list.size());
    // One redraw makes a clash rare without looping, so a list with a single entry still ends.
    // With 8 different entries the first draw hits `avoid` with chance 1/8 and the second again
    // with 1/8, which leaves 1/64.
    if (!list.empty() && list[static_cast<std::size_t>(r)] == avoid)
        r = drawIndex(random, list.size());
    return r;
}

void Tournament::dressPlayer(GameManager& gm, const std::vector<std::string>& flags,
                             const char* what) {
    // One stored index serves two lists, so `flags` and `uniforms_players` must keep the countries
    // in the same order. Each read falls back by itself: with index 12, 10 flags and 16 uniforms,
    // the flag is entry 0 and the uniform entry 12.
    const int country = progress::read(gm.prefs(), progress::saveCountry);
    showSprite(gm.player_f, entryAt(flags, country, what));
    if (auto uniform = entryAt(gm.uniforms_players, country, "uniforms_players"))
        wearUniform(gm.gameObject().scene().engine(), gm.Player_Material.get(), *uniform);
}

// Expects the player's flag and uniform to be in place already. The draws share one generator, so
// adding or reordering a draw changes which opponent a given random sequence yields.
void Tournament::dressRandomOpponent(GameManager& gm) {
    engine::Random& random = gm.random();
    // "The very sprite" of the player's flag image: what it shows now.
    const std::string playerFlag = gm.player_f ? gm.player_f->sprite : std::string();
    // The comparison is by sprite name, so it works even when the player's flag came from another
    // list, such as `all_flags_mainmenu`.
    const int flag = drawAvoiding(random, gm.flags_players, playerFlag);
    showSprite(gm.opponent_f, entryAt(gm.flags_players, flag, "flags_players"));
    setText(gm.showPlayerName, progress::displayName(gm.prefs()));
    const int name = drawIndex(random, gm.opponentNames.size());
    if (auto n = entryAt(gm.opponentNames, name, "opponentNames")) setText(gm.opponentName, *n);
    // Compared with the texture the player's material wears now, not with the stored country, so a
    // fallback uniform is avoided too.
    const int uniform =
        drawAvoiding(random, gm.uniforms_players, uniformOf(gm.Player_Material.get()));
    if (auto texture = entryAt(gm.uniforms_players, uniform, "uniforms_players"))
        wearUniform(gm.gameObject().scene().engine(), gm.opponentMaterial.get(), *texture);
}

// ---- GameManager's set-up operations -------------------------------------------------------

int GameManager::selected_flag_index = 0;

void GameManager::Play() {
    setShown(MainMenu, false);
    setShown(MenuPenelSet, false);
    setShown(ModeSelection, true);
}

// Next() then takes the non-league set-up and tournamentNext() returns to the menu, until
// tournament() or other code sets the flag again.
void GameManager::friendlyMatch() { _isATournament = false; }

// Chooses between the non-league set-up, a following league round and a first league round. The
// tutorial step comes before that choice and does not return, so the match is set up behind the
// hint as well. The tutorial key is only read here.
void GameManager::Next() {
    HideRectBannerAd();
    showgameplayobjects();

    engine::Preferences& p = prefs();
    if (progress::read(p, progress::forTutorial) == kTutorialPending) {
        // The swipe tutorial: only its hint shows, and the game waits for the swipe.
        Player::straight_bool = false;
        Player::right_bool = false;
        Player::left_bool = false;
        // The loop goes over addresses, so the references themselves are not copied.
        for (const auto* hint : {&straight_t, &right_t, &left_t, &switch_t}) setShown(*hint, false);
        setShown(swipe_t, true);
        time().timeScale = 0.0f;
    }

    if (!_isATournament) {
        setUpNonLeagueMatch(*this);
        return;
    }
    // Without a current league the call ends here, and the panels, flags and names are not
    // touched.
    const std::optional<League> league = progress::currentLeague(p);
    if (!league) return;

    const char* flagsName = Tournament::leagueName(*league);
    const int counter = tournament_counter_int;
    // The counter holds the rounds already won, so the next opponent is one further: counter 2
    // shows round 3, in the asian league "Sorel Ivanko". 0 or 5 falls through to the first round.
    if (counter >= 1 && counter <= Tournament::kRounds) {
        // A following round: a fresh court, then the player's serve.
        resetMethod();
        setShown(dialogs.youWinDialog, false);
        setShown(leagueScreen(*this, *league), false);
        setShown(gamePlayUI, true);
        Tournament::dressPlayer(*this, leagueFlags(*this, *league), flagsName);
        // After the fourth win the last opponent stays.
        if (counter < Tournament::kRounds) showLeagueOpponent(*this, *league, counter + 1);
        setText(showPlayerName, progress::displayName(p));
        dressLeagueOpponent(*this);
        // Started last, once both sides are dressed and named. The first-round path below starts
        // no sequence.
        startSequence(opponentFoulSequence());
        return;
    }

    // A first round (also after a fifth win): the court as the last reset left it.
    progress::write(p, progress::leagueKey(*league), 1);
    setShown(leagueScreen(*this, *league), false);
    setShown(gamePlayUI, true);
    Tournament::dressPlayer(*this, leagueFlags(*this, *league), flagsName);
    showLeagueOpponent(*this, *league, 1);
    setText(showPlayerName, progress::displayName(p));
    dressLeagueOpponent(*this);
}

// Resets before Next() because Next()'s first-round path does not reset the court itself. On a
// following round Next() resets again, so resetMethod() must bear two calls in a row.
void GameManager::tournamentNext() {
    if (!_isATournament) {
        menuButton();
        return;
    }
    resetMethod();
    Next();
    // Needed for the first-round path, as Next() closes this dialog only on a following round.
    setShown(dialogs.youWinDialog, false);
}

// Sets the flag, the two flag images and the panels, but no names, uniforms or stored round. Both
// flags come from `flags_players`, not from the asian league's list.
void GameManager::tournament() {
    _isATournament = true;
    const int country = progress::read(prefs(), progress::saveCountry);
    showSprite(player_f, Tournament::entryAt(flags_players, country, "flags_players"));
    showSprite(opponent_f,
               Tournament::entryAt(flags_players, kAsianPanelOpponentFlag, "flags_players"));
    setShown(matchPanel, false);
    setShown(gamePlayUI, true);
}

// Clears the tournament flag, so a later tournamentNext() leads to the menu rather than to another
// round.
void GameManager::tournament_round2() {
    _isATournament = false;
    setShown(EnterName, false);
    setShown(gamePlayUI, true);
    resetMethod();
    // Written after resetMethod(), so the texts show the scores as the reset left them.
    setText(playerScoreTxt, std::to_string(playerScore));
    setText(opponentScoreTxt, std::to_string(opponentScore));
    const int country = progress::read(prefs(), progress::saveCountry);
    showSprite(player_f, Tournament::entryAt(flags_players, country, "flags_players"));
    showSprite(opponent_f, Tournament::entryAt(flags_players, kTaviroFlag, "flags_players"));
    setShown(matchPanel_Round2, false);
    setShown(gamePlayUI, true);
    // The name belongs to `kTaviroFlag`; change the two together.
    setText(opponentName, "Taviro");
    // The uniform still comes from "match", as in a league round, although the flag and the name
    // are fixed.
    dressLeagueOpponent(*this);
}

// ---- The career parts of GameManager's name tables ----------------------------------------

void GameManager::exposeCareerOperations(engine::Operations& ops) {
    // Each string repeats the name of the method it is bound to, and the binding is to this
    // object. Keep both in step when renaming.
    ops.add("show_win_text_image_original", this, &GameManager::show_win_text_image_original);
    ops.add("show_win_text_Add_delay_original", this,
            &GameManager::show_win_text_Add_delay_original);
    ops.add("show_win_text_image", this, &GameManager::show_win_text_image);
    ops.add("show_win_text_Add_delay", this, &GameManager::show_win_text_Add_delay);
    ops.add("friendlyMatch", this, &GameManager::friendlyMatch);
    ops.add("Next", this, &GameManager::Next);
    ops.add("tournamentNext", this, &GameManager::tournamentNext);
    ops.add("tournament", this, &GameManager::tournament);
    ops.add("tournament_round2", this, &GameManager::tournament_round2);
    ops.add("enhanceSkill", this, &GameManager::enhanceSkill);
    ops.add("ShowRewardedSecondaryAd", this, &GameManager::ShowRewardedSecondaryAd);
    ops.add("openProfileEditor", this, &GameManager::openProfileEditor);
    ops.add("savedNameEditor", this, &GameManager::savedNameEditor);
    ops.add("savedCountryEditor", this, &GameManager::savedCountryEditor);
    ops.add("openExternalPage", this, &GameManager::openExternalPage);
}

void GameManager::exposeCareerFields(engine::Fields& fields) { fields.add("changeC", changeC); }

// The member is static, one value for the whole class, so it is registered under a class-qualified
// name in the shared ClassFields instance instead of in a Fields table.
void GameManager::registerCareerClassFields() {
    engine::ClassFields::instance().add("GameManager.selected_flag_index", selected_flag_index);
}

}  // namespace velmora
