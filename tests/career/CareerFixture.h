/*
 * Fills the game manager's fields with fresh scene objects and recognisable strings, so that
 * match-end and bracket code can run in a test and its effects can be read back. SetUp works on
 * the base fixture's gm and engine, so the base set-up runs first; the private factories create
 * each object in the scene and return a reference whose address goes into a field. Waking the
 * scene is left to the derived fixture, which does it once this set-up has filled the fields.
 * Tests then read results through the static readers and through events(), which filters the log
 * sink.
 */
#pragma once
// The screens' test scene plus what the career flow reads: the match-end pictures and
// dialogs, the win dialog's button groups, the balance texts, the strikers' flag images,
// name texts and uniforms, each league's start-panel widgets, and scene lists whose
// entries are told apart by their list ("asia_3" is entry 3 of `all_flags_mainmenu`,
// "flag_3" of `flags_players`). A log sink collects the analytics events in order.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "menus/ScreensFixture.h"
#include "platform/Log.h"
#include "platform/render/Material.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace velmora::test {

class CareerFixture : public ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        Dialogs& d = gm->dialogs;
        // The addresses in one braced list must all have the same field type, or the loop's type
        // cannot be deduced. Each field gets an object of its own, so the fields can be shown and
        // hidden independently.
        for (auto* field :
             {&d.youwin_text_image, &d.youlose_text_image, &d.youLoseDialog_tournament,
              &d.SecondRoundPanel, &d.restart_not_enough_dialog, &d.restart_networkError_dialog})
            *field = &panel("dialog", false);
        gm->matchPanel_Round2 = &panel("matchPanel_Round2", false);
        gm->friendly_win_panel_btns = &panel("friendly_win_panel_btns", false);
        gm->tournament_win_panel_btns = &panel("tournament_win_panel_btns", false);
        for (auto* field : {&gm->enter_name_panel, &gm->rewarded_video_panel, &gm->gift_panel,
                            &gm->error_gift_panel, &gm->privacypolicy, &gm->help_btn})
            *field = &panel("subPanel", false);

        for (auto* field :
             {&gm->coins_total_onMatchWin_panel, &gm->xp_on_win, &gm->coins_total_onLosepanel,
              &gm->showPlayerName, &gm->opponentName, &gm->matchPanel_player,
              &gm->round2_player_name, &gm->Round2_Match_Panel_text, &gm->tournamnet_player_name})
            *field = &text();
        // These are the amounts the win tests expect to be paid: with 100 coins and 7 xp stored, a
        // win ends at 125 and 17.
        gm->showwinpanelrewardcoins = &text("25");
        gm->showwinpanelrewardxp = &text("10");
        for (auto* field : {&gm->player_f, &gm->opponent_f, &gm->matchPanel_country,
                            &gm->round2_player_country, &gm->Round2_Match_Panel_image,
                            &gm->playerFlag_openmatch, &gm->opponentflag_openmatch})
            *field = &image();

        // Valid indexes are 0 to 25, and the prefix reveals a mix-up of lists: flag 9 must read
        // "world_9" in the world league, not "ind_9".
        gm->all_flags_mainmenu = list("asia_", 26);
        gm->indian_league_flags = list("ind_", 26);
        gm->world_league_flags = list("world_", 26);
        gm->flags_players = list("flag_", 26);
        gm->flagsPlayer_openmatch = list("pick_", 26);
        gm->flagsOpponent_openmatch = list("rival_", 26);
        gm->uniforms_players = list("uni_", 26);
        gm->opponentTextures = list("opp_", 2);
        gm->opponentNames = {"Name0", "Name1", "Name2"};
        gm->Player_Material = std::make_shared<engine::Material>("Player_Material");
        gm->opponentMaterial = std::make_shared<engine::Material>("opponentMaterial");

        for (auto* field :
             {&gm->start_Button_hide, &gm->start_Button_hide_ind, &gm->start_Button_hide_world,
              &gm->all_flags_asian_league, &gm->all_flags_indian_league,
              &gm->all_flags_world_league, &gm->change_country_button_asian_league,
              &gm->change_country_button_indian_league, &gm->change_country_button_world_league,
              &gm->startButton_asian_league, &gm->startButton_indian_league,
              &gm->startButton_world_league, &gm->all_flags, &gm->change_country_button,
              &gm->startButton})
            *field = &panel("leagueWidget", false);
        for (auto* field : {&gm->selected_flag_asian_league, &gm->selected_flag_indian_league,
                            &gm->selected_flag_world_league, &gm->selected_flag})
            *field = &image();
        // Entries 0, 2, 4 and 6 start shown and 1, 3 and 5 hidden, so setting a whole list either
        // way changes something. Inside this loop the variable hides the list() helper.
        for (auto* list : {&gm->world_tounament_rounds, &gm->world_tounament_round_hide,
                           &gm->world_tounament_hide_images})
            for (int i = 0; i < 7; ++i) list->push_back(&panel("bracket", i % 2 == 0));
        gm->world_profile = &panel("world_profile", false);
        // Starts shown, unlike the panels above, so a test can notice it being hidden.
        gm->world_zadudevev_champion_panel = &panel("world_zadudevev_champion_panel", true);
    }

    // The analytics events logged since the test began, in order.
    std::vector<std::string> events() const {
        static const std::string kPrefix = "ads: LogEvent ";
        std::vector<std::string> out;
        // Searching backwards from position 0 can match only at the start of the line, so a line
        // that merely contains the prefix further on is skipped.
        for (const std::string& line : sink.texts())
            if (line.rfind(kPrefix, 0) == 0) out.push_back(line.substr(kPrefix.size()));
        return out;
    }

    static std::string sprite(const engine::Ref<engine::Image>& image) { return image->sprite; }
    static std::string textOf(const engine::Ref<engine::Text>& label) { return label->text; }
    static std::string uniform(const std::shared_ptr<engine::Material>& m) {
        return m->textureName();
    }

    engine::LogSink sink;
    // Must stay below sink: members are built in declaration order and destroyed in reverse, so
    // sink exists for as long as this object refers to it.
    engine::ScopedLogSink scopedSink{sink};

private:
    static std::vector<std::string> list(const std::string& prefix, int count) {
        std::vector<std::string> out;
        for (int i = 0; i < count; ++i) out.push_back(prefix + std::to_string(i));
        return out;
    }

    engine::GameObject& panel(const std::string& name, bool active) {
        engine::GameObject& o = engine.scene().createObject(name);
        o.addComponent<ShowProbe>();
        o.setActive(active);
        return o;
    }

    engine::Text& text(const std::string& initial = "") {
        auto& t = engine.scene().createObject("text").addComponent<engine::Text>();
        t.text = initial;
        return t;
    }

    engine::Image& image() {
        return engine.scene().createObject("image").addComponent<engine::Image>();
    }
};

}  // namespace velmora::test
