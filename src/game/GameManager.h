#pragma once
// The single controller of the match scene "ZadUdevev": the match state, the career state
// of the current run (class-wide fields), the panels and the references to scene objects.
// One class, but its operations live beside the rules they belong to:
//   src/match/GameManagerMatch.cpp   scoring, serve hand-over, resets, debug launch, cameras
//   src/career/, src/menus/          match end, tournaments, panels, commands (later)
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
};

}  // namespace velmora
