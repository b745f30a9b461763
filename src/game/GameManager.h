#pragma once
// The single controller of the match scene "ZadUdevev": the match state, the career state
// of the current run (class-wide fields), the panels and the references to scene objects.
// One class, but its operations live beside the rules they belong to:
//   src/match/GameManagerMatch.cpp   scoring, serve hand-over, resets, debug launch, cameras
//   src/menus/GameManagerStartup.cpp creation and start of the match scene
//   src/menus/GameManagerPanels.cpp  the panel switch, pause, back, quit, settings, sound
//   src/menus/GameManagerCommands.cpp the command keys (a stand-in until their tables exist)
//   src/career/                      match end, tournaments (later)
#include <string>
#include <vector>

#include "game/Dialogs.h"
#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

namespace velmora {

namespace engine {
class AudioSource;
class Slider;
class Text;
}  // namespace engine

class Badminton;
class Player;
class Opponent;

class GameManager : public engine::Behaviour {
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
    void callMyTurnDelay();
    // Restart of the current match from the match screen; the player may serve at once.
    void restart_button();
    // Debug impulse launch of the shuttle along `forceDirection`.
    void shootMethod();
    // Swaps the match camera and the promotional camera.
    void cameraSwitch();
    // Writes the shuttle's speed and drag into `infoText`.
    void updateDebugReadout();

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
