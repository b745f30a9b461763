#pragma once
// The single controller of the match scene "ZadUdevev": the match state, the career state
// of the current run (class-wide fields), the panels and the references to scene objects.
// One class, but its operations live beside the rules they belong to:
//   src/match/GameManagerMatch.cpp   scoring, serve hand-over, resets, debug launch, cameras
//   src/menus/GameManagerStartup.cpp creation and start of the match scene
//   src/menus/GameManagerPanels.cpp  the panel switch, pause, back, quit, settings, sound
//   src/menus/GameManagerCommands.cpp the command keys of the two dispatchers
//   src/career/MatchEnd.cpp          match end and rewards
//   src/career/Tournament.cpp        league table and the set-up of each match
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "career/RefreshReads.h"
#include "game/Dialogs.h"
#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "services/RewardedVideoClient.h"

namespace velmora {

namespace engine {
class AudioSource;
class Image;
class Material;
class Slider;
class Text;
}  // namespace engine

class Badminton;
class Player;
class Opponent;

class GameManager : public engine::Behaviour, public RewardedVideoClient {
    VELMORA_COMPONENT_NOCOPY(GameManager)
public:
    // ---- Class-wide state of the current run -------------------------------------------
    static GameManager* instance;
    static GameManager* gameMangaerScript;
    static int playerScore;
    static int opponentScore;
    static bool _isATournament;
    // Tutorial step written by the swipe hints; nothing reads it.
    static int thumb_int_tutorials;
    // Matches won in the current tournament, in memory only.
    static int tournament_counter_int;
    // Set before the gift and the double-reward rewarded videos.
    static bool rewardonotherpanel;
    static bool doublerewardbool;
    // Which event a lost non-league match sends: true practice, false open challenge.
    static bool losepracticeyaopenchallengematch;

    // ---- Match state and scene references --------------------------------------------------
    // The rally gate: true while a point is being settled.
    bool isPaused = false;
    engine::Ref<engine::GameObject> ball;
    engine::Ref<engine::GameObject> player;
    engine::Ref<engine::GameObject> opponent;
    engine::Ref<engine::Text> playerScoreTxt;
    engine::Ref<engine::Text> opponentScoreTxt;
    engine::Ref<engine::GameObject> GamePointTextObject;
    engine::Ref<engine::AudioSource> cheeringAudio;
    engine::Ref<engine::AudioSource> hitAudioSource;
    engine::Ref<engine::GameObject> gamePlayUI;
    engine::Ref<engine::GameObject> MainMenu;
    Dialogs dialogs;

    // Debug impulse launch and readout.
    float force = 50.0f;
    engine::Ref<engine::GameObject> forceDirection;
    engine::Ref<engine::Text> infoText;

    // Cameras.
    engine::Ref<engine::GameObject> cameraMain;
    engine::Ref<engine::GameObject> promoCamera;

    // Skill sliders (50 to 100 in steps of 10), read by the match at the moment of use.
    engine::Ref<engine::Slider> power;
    engine::Ref<engine::Slider> movement;
    engine::Ref<engine::Slider> technic;
    // Career speed table drawn into the opponent's `speed` on the player's zone exit.
    std::vector<float> opponentSpeeds;

    // Scene switch: every swipe shot goes to target 0.
    bool testing = false;
    // Tutorial hints of the match screen.
    engine::Ref<engine::GameObject> thumb_anim;
    engine::Ref<engine::GameObject> straight_t;
    engine::Ref<engine::GameObject> right_t;
    engine::Ref<engine::GameObject> left_t;
    engine::Ref<engine::GameObject> switch_t;
    engine::Ref<engine::GameObject> swipe_t;

    // The 3D objects of the match, hidden while menus are up.
    std::vector<engine::Ref<engine::GameObject>> allgameplayobjects;

    // ---- Panels (scene); each is shown and hidden through its own active flag ---------------
    engine::Ref<engine::GameObject> MenuPenelSet;      // the main menu's buttons
    engine::Ref<engine::GameObject> ModeSelection;     // friendly, leagues, open match, profile
    engine::Ref<engine::GameObject> EnterName;         // the profile screen
    engine::Ref<engine::GameObject> enter_name_panel;  // sub-panels of the profile screen
    engine::Ref<engine::GameObject> rewarded_video_panel;
    engine::Ref<engine::GameObject> network_error_panel;
    engine::Ref<engine::GameObject> alltournamentsPanel;   // the tournament list
    engine::Ref<engine::GameObject> allleagues_panel;      // the league choice
    engine::Ref<engine::GameObject> AsiantournamentPanel;  // the three league screens
    engine::Ref<engine::GameObject> indianTournamentPanel;
    engine::Ref<engine::GameObject> worldtournamentPanel;
    engine::Ref<engine::GameObject> matchPanel;   // the asian league's match announcement
    engine::Ref<engine::GameObject> round2Panel;  // the second-round panels
    engine::Ref<engine::GameObject> matchPanel_Round2;
    engine::Ref<engine::GameObject> coinsShow_panel;
    engine::Ref<engine::GameObject> tournament_Quit_panel;  // "abandon the tournament?"
    engine::Ref<engine::GameObject> openmatch_panel;        // the open-match set-up
    engine::Ref<engine::GameObject> store_panel;            // the shop
    // Sub-panels the command keys show and hide: the gift panel and its error, the privacy
    // page, and each league screen's profile entry and champion panel.
    engine::Ref<engine::GameObject> gift_panel;
    engine::Ref<engine::GameObject> error_gift_panel;
    engine::Ref<engine::GameObject> privacypolicy;
    engine::Ref<engine::GameObject> asian_profile;
    engine::Ref<engine::GameObject> indian_profile;
    engine::Ref<engine::GameObject> world_profile;
    engine::Ref<engine::GameObject> asian_zadudevev_champion_panel;
    engine::Ref<engine::GameObject> indian_zadudevev_champion_panel;
    engine::Ref<engine::GameObject> world_zadudevev_champion_panel;
    // The two faces of the sound button; exactly one is showing.
    engine::Ref<engine::GameObject> soundOn;
    engine::Ref<engine::GameObject> soundOff;

    // Requests to open the shop from the main menu, mode selection and profile screens.
    bool store_mainmenu_btn = false;
    bool store_modeselection_btn = false;
    bool store_entername_btn = false;
    // The open-match flag pickers' indices.
    int playercount_openmatch = 0;
    int opponentcount_openmatch = 0;
    // Coins and XP paid by the last won match.
    int coinsonwinpanelreward = 0;
    int xponwinpanelreward = 0;

    // ---- Match operations (src/match/GameManagerMatch.cpp) ----------------------------
    // Point award after a landing; `him` is the rally's loser, "player" or "opponent".
    void foulFrom(const std::string& him);
    engine::Sequence playerFoulSequence();
    engine::Sequence opponentFoulSequence();
    // New match: scores 0, court on the player's serve, turn to the player after 2 s.
    void resetMethod();
    // Gives the turn to the player. The call a reset schedules is void when a shot was made
    // after the reset: handing the turn back then would undo that shot's hand-over.
    void callMyTurnDelay();
    // Every launch of either striker tells the controller, so a stale turn hand-over can be
    // told from a fresh one.
    void noteShot() { ++shotsMade_; }
    // Launches of either striker so far (the match screen's feel counts the player's).
    long shotsMade() const { return shotsMade_; }
    // The turn to the player at once (player's `myTurn` true, opponent's false).
    void giveTurnToPlayer();
    // Schedules `callMyTurnDelay` 2 s from now and remembers the launches made so far.
    void scheduleTurnHandOver();
    // Restart of the current match from the match screen; the player may serve at once.
    void restart_button();
    // Debug impulse launch of the shuttle along `forceDirection`.
    void shootMethod();
    // Swaps the match camera and the promotional camera.
    void cameraSwitch();
    // Writes the shuttle's speed and drag into `infoText`.
    void updateDebugReadout();

private:
    // Launches so far, and for each turn hand-over a reset scheduled and that has not run
    // yet, the count when it was scheduled (oldest first: they all wait the same 2 s).
    long shotsMade_ = 0;
    std::deque<long> pendingTurnHandOvers_;
    // The readout last written and the speed and drag it shows (as bits): a shuttle at rest
    // shows the same text frame after frame, and it is not formatted again.
    std::string readoutText_;
    std::uint32_t readoutSpeedBits_ = 0;
    std::uint32_t readoutDragBits_ = 0;

public:
    // ---- Hand-overs to the match end, panels and advertising --------------------------
    // Filled in by the career and menu code; the match only calls them.
    void matchWon();
    void matchLost();
    void showgameplayobjects();
    void hidegameplayobjects();
    void HideRectBannerAd();

    // ---- Screens (src/menus/) -----------------------------------------------------------
    // Hides the sixteen switch panels and shows `pnlActive` (an already showing one is
    // hidden and shown again).
    void CloseAllPanelActiveOne(engine::GameObject* pnlActive);
    void Back();
    void menuButton();
    void pauseMethod();
    void resume();
    void resume_while_tornament();
    void fortimescale();
    void falsePause();
    // The quit dialog's toggle; quitYes ends the program after this frame.
    void Quit();
    void quitYes();
    void quitNo();
    void more();
    // The settings dialog's toggle and the sound button.
    void setting();
    void soundOnOf();
    void hidebannerOnRestart();
    // Deletes every saved key; the running scene is not reset.
    void deletePrefsMethod();
    void showInterstitialOnce();
    // The sixteen panels of the exclusive switch, in its order.
    std::vector<engine::Ref<engine::GameObject>> switchPanels() const;

    // ---- Command keys and later screens (src/menus/GameManagerCommands.cpp) ---------------
    // Menu command keys of the two dispatchers.
    void tornament_fun(const std::string& param);
    void tournament_quit_functions(const std::string& pass);
    // Main menu to mode selection.
    void Play();
    // The main menu's rotating advertisement picture (repeated every 1.5 s from start).
    void showmainmenuadbtns();

    // ---- Helpers for the match rules ---------------------------------------------------
    // The player's and the opponent's striker behaviours (null when missing).
    Player* playerStriker() const;
    Opponent* opponentStriker() const;
    // Current value of a skill slider, or 50 when the slider is missing.
    float powerLevel() const;
    float movementLevel() const;

    // ==== Career flow: match end and rewards, leagues, the command keys ====================
    // (src/career/MatchEnd.cpp, src/career/Tournament.cpp, src/menus/GameManagerCommands.cpp)

    // The flag chosen last in any flag grid (in memory only).
    static int selected_flag_index;

    // Match end: the balances on the result dialogs, the reward of the last won match as
    // the win dialog states it, and the win dialog's two button groups.
    engine::Ref<engine::Text> coins_total_onMatchWin_panel;
    engine::Ref<engine::Text> xp_on_win;
    engine::Ref<engine::Text> coins_total_onLosepanel;
    engine::Ref<engine::Text> showwinpanelrewardcoins;
    engine::Ref<engine::Text> showwinpanelrewardxp;
    engine::Ref<engine::GameObject> friendly_win_panel_btns;    // non-league
    engine::Ref<engine::GameObject> tournament_win_panel_btns;  // league

    // The match screen's two strikers: flags, names and uniforms (shared materials).
    engine::Ref<engine::Image> player_f;
    engine::Ref<engine::Image> opponent_f;
    engine::Ref<engine::Text> showPlayerName;
    engine::Ref<engine::Text> opponentName;
    std::shared_ptr<engine::Material> Player_Material;
    std::shared_ptr<engine::Material> opponentMaterial;

    // Scene data: flag sprites by country index (names of sprites), uniform textures by
    // country index and for league opponents (names of textures), friendly opponents' names.
    std::vector<std::string> all_flags_mainmenu;
    std::vector<std::string> indian_league_flags;
    std::vector<std::string> world_league_flags;
    std::vector<std::string> flags_players;
    std::vector<std::string> uniforms_players;
    std::vector<std::string> opponentTextures;
    std::vector<std::string> opponentNames;
    std::vector<std::string> flagsPlayer_openmatch;
    std::vector<std::string> flagsOpponent_openmatch;
    engine::Ref<engine::Image> playerFlag_openmatch;
    engine::Ref<engine::Image> opponentflag_openmatch;

    // Control mode: true shows `full_btns` and hides `touch_btn` (the refresh applies it).
    bool changeC = false;
    engine::Ref<engine::GameObject> touch_btn;
    engine::Ref<engine::GameObject> full_btns;

    // The match panels' player name and flag (asian match panel, the second-round panels).
    engine::Ref<engine::Text> matchPanel_player;
    engine::Ref<engine::Image> matchPanel_country;
    engine::Ref<engine::Text> round2_player_name;
    engine::Ref<engine::Image> round2_player_country;
    engine::Ref<engine::Text> Round2_Match_Panel_text;
    engine::Ref<engine::Image> Round2_Match_Panel_image;
    engine::Ref<engine::GameObject> help_btn;
    // Scene text the profile's edit key compares with "Player".
    engine::Ref<engine::Text> tournamnet_player_name;

    // Each league screen's bracket lists and its start panel: the start group, the flag
    // grid, the chosen flag, the change-country button and the start button.
    std::vector<engine::Ref<engine::GameObject>> asian_tounament_rounds;
    std::vector<engine::Ref<engine::GameObject>> asian_tounament_round_hide;
    std::vector<engine::Ref<engine::GameObject>> asian_tounament_hide_images;
    std::vector<engine::Ref<engine::GameObject>> indian_tounament_rounds;
    std::vector<engine::Ref<engine::GameObject>> indian_tounament_round_hide;
    std::vector<engine::Ref<engine::GameObject>> indian_tounament_hide_images;
    std::vector<engine::Ref<engine::GameObject>> world_tounament_rounds;
    std::vector<engine::Ref<engine::GameObject>> world_tounament_round_hide;
    std::vector<engine::Ref<engine::GameObject>> world_tounament_hide_images;
    engine::Ref<engine::GameObject> start_Button_hide;
    engine::Ref<engine::GameObject> start_Button_hide_ind;
    engine::Ref<engine::GameObject> start_Button_hide_world;
    engine::Ref<engine::GameObject> all_flags_asian_league;
    engine::Ref<engine::GameObject> all_flags_indian_league;
    engine::Ref<engine::GameObject> all_flags_world_league;
    engine::Ref<engine::Image> selected_flag_asian_league;
    engine::Ref<engine::Image> selected_flag_indian_league;
    engine::Ref<engine::Image> selected_flag_world_league;
    engine::Ref<engine::GameObject> change_country_button_asian_league;
    engine::Ref<engine::GameObject> change_country_button_indian_league;
    engine::Ref<engine::GameObject> change_country_button_world_league;
    engine::Ref<engine::GameObject> startButton_asian_league;
    engine::Ref<engine::GameObject> startButton_indian_league;
    engine::Ref<engine::GameObject> startButton_world_league;
    // The main profile's flag widgets (the profile screen).
    engine::Ref<engine::GameObject> all_flags;
    engine::Ref<engine::Image> selected_flag;
    engine::Ref<engine::GameObject> change_country_button;
    engine::Ref<engine::GameObject> startButton;

    // Match end (src/career/MatchEnd.cpp); the four stages are delayed calls by name.
    void show_win_text_image_original();
    void show_win_text_Add_delay_original();
    void show_win_text_image();
    void show_win_text_Add_delay();

    // League and match set-up (src/career/Tournament.cpp).
    void friendlyMatch();
    void Next();
    void tournamentNext();
    void tournament();
    void tournament_round2();
    // A flag button of a grid (index into the grid's flag list and the country lists).
    void flag_selected(int i);
    // The change-country button: the grid again, the start button hidden.
    void changeCountry();

    // The skill step of "power_enhance", "movement_enhance" or "technic_enhance".
    void enhanceSkill(const std::string& key);
    // The second network's rewarded video (gift or double reward, by the flag just set),
    // through the services controller.
    void ShowRewardedSecondaryAd();
    // Stand-ins for work of later issues, reached from command keys; each only logs.
    // The profile editors: "profile_edit_btn_press" (its condition met), "saved_name_btn",
    // "saved_country_btn".
    void openProfileEditor();
    void savedNameEditor();
    void savedCountryEditor();
    // Sharing and the store pages: "share_us_game", "rate_us_game", "more_game",
    // "promoslot1".."promoslot6".
    void openExternalPage(const std::string& key);

    // Whether a dispatcher knows a key (exact, case-sensitive).
    static bool tornamentFunKnows(const std::string& key);
    static bool tournamentQuitFunctionsKnows(const std::string& key);

    // The career parts of the name tables and of the class-field registration.
    void exposeCareerOperations(engine::Operations& ops);
    void exposeCareerFields(engine::Fields& fields);
    static void registerCareerClassFields();
    // ==== End of the career flow block =====================================================

    // ==== Skills and the shop (src/career/Skills.cpp) =========================================
    // Per skill on the shop: the value text, the five step markers (marker k lights the step
    // out of level k + 1; one shows at a time), the next steps' costs (hidden at the top
    // level) and the top-level note (shown there).
    engine::Ref<engine::Text> power_text;
    engine::Ref<engine::Text> movement_text;
    engine::Ref<engine::Text> technic_text;
    std::vector<engine::Ref<engine::GameObject>> power_txt;
    std::vector<engine::Ref<engine::GameObject>> movement_txt;
    std::vector<engine::Ref<engine::GameObject>> techic_txt;
    engine::Ref<engine::GameObject> xp_120_power;
    engine::Ref<engine::GameObject> xp_120_movement;
    engine::Ref<engine::GameObject> xp_120_technic;
    engine::Ref<engine::GameObject> xp_full_power;
    engine::Ref<engine::GameObject> xp_full_movement;
    engine::Ref<engine::GameObject> xp_full_technic;
    // The shop's notice of a refused step (the gift video's notice there too); the message
    // goes into its text.
    engine::Ref<engine::GameObject> notenoughXP;
    // The balance texts of the screens, coins ("totalcoins") and XP ("totalXp").
    engine::Ref<engine::Text> coins_total_onAllLeagues_panel;
    engine::Ref<engine::Text> coins_total_onMatchDetails_panel;
    engine::Ref<engine::Text> total_coins_onStore;
    engine::Ref<engine::Text> game_mode_savedTickets;
    engine::Ref<engine::Text> game_mode_savedTickets_openmatch;
    engine::Ref<engine::Text> cash_total;
    engine::Ref<engine::Text> cash_total1;
    engine::Ref<engine::Text> totalXP_AllLeagues_panel;
    engine::Ref<engine::Text> totalXP_matchDetail_panel;
    engine::Ref<engine::Text> total_XP_onStore;
    engine::Ref<engine::Text> game_mode_savedXP;
    engine::Ref<engine::Text> game_mode_savedXP_openmatch;
    engine::Ref<engine::Text> bonus_xp;
    engine::Ref<engine::Text> bonus_xp1;

    // The skill step of a step key ("power_enhance", "movement_enhance", "technic_enhance"):
    // spends XP on the next step of the skill, or shows the notice when it cannot.
    void skillStep(const std::string& key);
    // Hides `notenoughXP` (the delayed call 3 s after the notice).
    void hide_text_bouns();

    // The rewarded video's side of the match controller (src/career/VideoReward.cpp): the
    // notices when no video is available, one per panel offering the gift video, and the
    // reward. The double reward pays once per won match.
    engine::Ref<engine::GameObject> video_not_available_text;
    engine::Ref<engine::GameObject> video_not_available_text_onasian;
    engine::Ref<engine::GameObject> video_not_available_text_onindian;
    engine::Ref<engine::GameObject> video_not_available_text_on_menupanel;
    engine::Ref<engine::GameObject> video_not_available_text_on_allleaguespanel;
    // False once the current win's reward has been doubled (set by each won match).
    bool doubleRewardOpen = false;
    void payRewardedVideo() override;
    bool videoUnavailable(VideoNotice& shown) override;
    void hideVideoNotice(VideoNotice notice) override;
    void videoEndedWithoutReward() override;
    // Hide every step marker of one skill.
    void hide_power_btns();
    void hide_movement_btns();
    void hide_technic_btns();
    // Skill display: values, markers and sliders of the three skills (technic, movement, power).
    void refreshSkillDisplay();
    // Balance display: every coins and XP text shows its stored balance.
    void refreshBalanceTexts();
    // A friendly match opens the player's shot window once, at its first refresh.
    void consumeMatchMarkers();
    void exposeSkillOperations(engine::Operations& ops);
    void exposeSkillFields(engine::Fields& fields);
    static void registerSkillClassFields();

private:
    // Skills whose marker list was found short and logged, one bit per skill.
    unsigned shortMarkerListsLogged_ = 0;
    // The store when the unwatched skill display last found no skill raised and nothing to
    // write (no store: not so).
    RefreshReads::Mark skillsIdle_;

public:
    // ==== End of the skills block ==============================================================

    // ==== Bracket display and the per-frame refresh (src/career/Bracket.cpp, Refresh.cpp) ====
    // The per-frame refresh: brackets, difficulty sliders, shop requests, balances, skills,
    // control overlay, match markers, debug readout.
    void update() override;

    // The player's entries of each league's bracket: the flag image and the name text of
    // every slot the player reaches (entry 0 unsuffixed, entries 1 to 7 suffixed _R1 to _R7).
    engine::Ref<engine::Image> asian_tournament_myPlayer;
    engine::Ref<engine::Image> asian_tournament_myPlayer_R1;
    engine::Ref<engine::Image> asian_tournament_myPlayer_R2;
    engine::Ref<engine::Image> asian_tournament_myPlayer_R3;
    engine::Ref<engine::Image> asian_tournament_myPlayer_R4;
    engine::Ref<engine::Image> asian_tournament_myPlayer_R5;
    engine::Ref<engine::Image> asian_tournament_myPlayer_R6;
    engine::Ref<engine::Image> asian_tournament_myPlayer_R7;
    engine::Ref<engine::Text> asian_player_name;
    engine::Ref<engine::Text> asian_player_name_R1;
    engine::Ref<engine::Text> asian_player_name_R2;
    engine::Ref<engine::Text> asian_player_name_R3;
    engine::Ref<engine::Text> asian_player_name_R4;
    engine::Ref<engine::Text> asian_player_name_R5;
    engine::Ref<engine::Text> asian_player_name_R6;
    engine::Ref<engine::Text> asian_player_name_R7;
    engine::Ref<engine::Image> indian_tournament_myPlayer;
    engine::Ref<engine::Image> indian_tournament_myPlayer_R1;
    engine::Ref<engine::Image> indian_tournament_myPlayer_R2;
    engine::Ref<engine::Image> indian_tournament_myPlayer_R3;
    engine::Ref<engine::Image> indian_tournament_myPlayer_R4;
    engine::Ref<engine::Image> indian_tournament_myPlayer_R5;
    engine::Ref<engine::Image> indian_tournament_myPlayer_R6;
    engine::Ref<engine::Image> indian_tournament_myPlayer_R7;
    engine::Ref<engine::Text> indian_player_name;
    engine::Ref<engine::Text> indian_player_name_R1;
    engine::Ref<engine::Text> indian_player_name_R2;
    engine::Ref<engine::Text> indian_player_name_R3;
    engine::Ref<engine::Text> indian_player_name_R4;
    engine::Ref<engine::Text> indian_player_name_R5;
    engine::Ref<engine::Text> indian_player_name_R6;
    engine::Ref<engine::Text> indian_player_name_R7;
    engine::Ref<engine::Image> world_tournament_myPlayer;
    engine::Ref<engine::Image> world_tournament_myPlayer_R1;
    engine::Ref<engine::Image> world_tournament_myPlayer_R2;
    engine::Ref<engine::Image> world_tournament_myPlayer_R3;
    engine::Ref<engine::Image> world_tournament_myPlayer_R4;
    engine::Ref<engine::Image> world_tournament_myPlayer_R5;
    engine::Ref<engine::Image> world_tournament_myPlayer_R6;
    engine::Ref<engine::Image> world_tournament_myPlayer_R7;
    engine::Ref<engine::Text> world_player_name;
    engine::Ref<engine::Text> world_player_name_R1;
    engine::Ref<engine::Text> world_player_name_R2;
    engine::Ref<engine::Text> world_player_name_R3;
    engine::Ref<engine::Text> world_player_name_R4;
    engine::Ref<engine::Text> world_player_name_R5;
    engine::Ref<engine::Text> world_player_name_R6;
    engine::Ref<engine::Text> world_player_name_R7;

    // The bracket lists shown or hidden whole, each entry in index order: the rounds still to
    // come ("Before"), the rounds' done marks ("After") and the covers ("Images").
    void closeAllRoundsBefore();
    void closeAllRoundsBeforeIND();
    void closeAllRoundsBeforeWORLD();
    void closeAllRoundsAfter();
    void closeAllRoundsAfterIND();
    void closeAllRoundsWorldAfter();
    void closeAllRoundsAfterActive();
    void closeAllRoundsAfterActiveIND();
    void closeAllRoundsAfterActiveWORLD();
    void closeAllRoundsImages();
    void closeAllRoundsImagesIND();
    void closeAllRoundsImagesActive();
    void closeAllRoundsImagesActiveIND();
    void closeAllRoundsImagesActiveWORLD();
    void closeAllRoundsWorldImages();

    // The refresh's bracket step: the asian, indian and world brackets from their win counts.
    void refreshBrackets();
    // The refresh's difficulty step: `movement` and `power` from the win counts.
    void refreshDifficultySliders();
    void exposeBracketOperations(engine::Operations& ops);
    void exposeBracketFields(engine::Fields& fields);
    static void registerBracketClassFields();

private:
    // Logs that a scene list lacks entries the bracket needs: once per list, not every frame.
    void reportShortBracketList(const std::string& list, const std::string& problem);
    std::vector<std::string> shortBracketListsReported_;
    // The store when the bracket step last found no league with a bracket to draw.
    RefreshReads::Mark bracketsIdle_;
    // The store when the refresh last found neither match marker just started.
    RefreshReads::Mark markersIdle_;
    // The difficulty step's decision (a row of its table, -1 for none), kept while the store
    // is unchanged, and what it last wrote to each slider: a slider still showing that value
    // in the same range would be written the same again, which changes nothing.
    struct SliderWrite {
        const engine::Slider* slider = nullptr;
        float asked = 0.0f;  // what the step wrote
        float value = 0.0f;  // what the slider made of it
        float minValue = 0.0f;
        float maxValue = 0.0f;
        bool wholeNumbers = false;
    };
    static void writeSlider(const engine::Ref<engine::Slider>& ref, float value, SliderWrite& kept);
    RefreshReads::Mark difficultyRead_;
    int difficultyRow_ = -1;
    SliderWrite movementWritten_;
    SliderWrite powerWritten_;
    // The refresh's reads of the store, kept while the store is unchanged.
    RefreshReads refreshReads_;
    // Its pinned reads' pins: two per skill row from kSkillPins, the two match markers from
    // kMarkerPins.
    static constexpr std::size_t kSkillPins = 0;
    static constexpr std::size_t kMarkerPins = 6;
    static_assert(kMarkerPins + 2 <= RefreshReads::kPins);

public:
    // ==== End of the bracket block =============================================================

    // ==== Player profile and open-match pickers (src/menus/Profile.cpp) =======================
    // The profile screen's editors and what stands in for them once saved. `input_go` carries
    // the name's InputField and its background image; its children are 0 the underline, 1 the
    // placeholder text, 2 the typed text. `dropDown_go` carries the country editor's background
    // image; its children are 0 the caption text, 1 the arrow picture, 2 the chosen flag and 3
    // `country_select`, the object of the Dropdown whose value is a country index. `sav_name`
    // (child 0: the name's text) and `sav_country` (child 0: the flag, child 1: the country's
    // name) are buttons that turn back into the editors.
    engine::Ref<engine::GameObject> input_go;
    engine::Ref<engine::GameObject> dropDown_go;
    engine::Ref<engine::GameObject> country_select;
    engine::Ref<engine::GameObject> sav_name;
    engine::Ref<engine::GameObject> sav_country;
    // Scene data: the countries' names by country index (drop-down, saved-country display).
    std::vector<std::string> countryNames;
    // (The player's bracket entries `asian_tournament_myPlayer` and `asian_player_name` and
    // their kin, which the save fills, are declared with the bracket above.)
    // The open-match set-up's four arrows (objects carrying a Button).
    engine::Ref<engine::GameObject> playerleftbtn_openmatch;
    engine::Ref<engine::GameObject> playerrightbtn_openmatch;
    engine::Ref<engine::GameObject> opponentleftbtn_openmatch;
    engine::Ref<engine::GameObject> opponentrightbtn_openmatch;
    // The main menu's advertisement button: the pictures of the cross-promoted games (entry
    // k is the game `gamename` k opens), the button's image and the game on show (0 to 4).
    std::vector<std::string> alladbtns;
    engine::Ref<engine::Image> badmintonimage_adshow;
    int gamename = 0;

    // The name field: "saveName" becomes `newName` exactly as typed (empty allowed).
    void playernameSave(const std::string& newName);
    // The open match's opponent name field: "saveNameOppo" becomes `newNameoppo`.
    void opponentnameSave(const std::string& newNameoppo);
    // The country drop-down: opens the shot window and stores the drop-down's value.
    void playercountrySave();
    // The profile's save buttons: the current league's bracket gets the name and flag and
    // its profile panel goes; "Enter_Name_Panel" becomes 2 in every case.
    void save_enter_name_playerprefs();
    // The enter-name button: hides the rectangle banner.
    void hideandshownewadsonenternamebutton();
    // Opens the store page of the cross-promoted game on show.
    void clickadsbtnmainmenu();
    // The profile's country drop-down shows country `i` (a flag chosen in the grid); a
    // country past its list shows in its caption alone. Nothing is stored.
    void showCountryInEditor(int i);
    // One arrow press of an open-match picker (`step` -1 or +1): the index moves and the
    // picker's image shows the flag there. A step past 0..25 (or the list) is refused.
    void stepOpenMatchPicker(bool player, int step);
    // The profile screen after a save: the saved name and country displays stand in for
    // the editors.
    void showSavedProfile();
    // The open-match arrows' interactability by the pickers' indices (while the set-up shows).
    void refreshOpenMatchArrows();
    void exposeProfileOperations(engine::Operations& ops);
    void exposeProfileFields(engine::Fields& fields);
    static void registerProfileClassFields();

private:
    // The advertisement pictures are fewer than the games to show: said once.
    bool warnedFewAdPictures_ = false;

public:
    // ==== End of the profile block =============================================================

    // ==== Match screen hints and help (src/match/GameManagerHints.cpp) ========================
    // Freezes game time (time scale 0) while a tutorial hint is read; the next shot resumes.
    void showTut3();
    void exposeHintOperations(engine::Operations& ops);
    void exposeHintFields(engine::Fields& fields);
    static void registerHintClassFields();
    // ==== End of the hints block ===============================================================

    void awake() override;
    void start() override;
    void onDestroy() override;
    void exposeOperations(engine::Operations& ops) override;
    void exposeFields(engine::Fields& fields) override;

    // Registers the class-wide fields for dumps and the reset helper.
    static void registerClassFields();

private:
    // The screens' parts of the name tables and the class-field registration.
    void exposeScreenOperations(engine::Operations& ops);
    void exposeScreenFields(engine::Fields& fields);
    static void registerScreenClassFields();
};

}  // namespace velmora
