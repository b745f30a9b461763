#pragma once
// The instant replay: plays the last rally's track (RallyRecorder) again at half speed on
// stand-in models of the shuttle and both strikers, seen from a camera that circles the
// court slowly, with the shuttle's trail drawn from the track and a SKIP button.
//
// Watching changes nothing of the match. The stand-ins are the replay's own objects; the
// real shuttle and strikers are only kept from being drawn while the stand-ins play
// (their renderers' own switches, put back exactly as they were), and the match screen's
// canvas is switched off the same way while a replay is watched; what runs on real frames
// (the follow camera's easing, the cues' timers) is held still meanwhile. While a replay is
// watched the match is frozen: the time scale is held at 0 (a pause already holds it
// there) and goes back to its value at the end, so a serve hand-over waits and then runs
// on from where it stood; a pause dialog the replay covered shows again.
//
// Behind the win dialog the last seconds of the winning rally play in a loop, with no
// controls of their own, so the dialog stays usable.
#include <utility>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/render/Renderer.h"

namespace velmora {

class RallyRecorder;

class ReplayPlayer : public engine::Behaviour {
    VELMORA_COMPONENT(ReplayPlayer)
public:
    static constexpr float kHalfSpeed = 0.5f;
    // Real seconds: the orbit's pace and the still at the end of a replay.
    static constexpr float kOrbitDegreesPerSecond = 10.0f;
    static constexpr float kHoldSeconds = 0.6f;
    // Recorded seconds of the trail behind the shuttle.
    static constexpr float kTrailSeconds = 0.45f;
    // Recorded seconds of the winning rally looped behind the win dialog.
    static constexpr float kWinLoopSeconds = 3.0f;
    // Degrees the camera looks aside behind the win dialog, clear of its card.
    static constexpr float kWinLookAsideDegrees = 30.0f;

    // The track (scene).
    engine::Ref<RallyRecorder> recorder;
    // The stand-ins and the replay's camera and trail (scene); hidden until a replay plays.
    engine::Ref<engine::GameObject> replayShuttle;
    engine::Ref<engine::GameObject> replayPlayer;
    engine::Ref<engine::GameObject> replayOpponent;
    engine::Ref<engine::GameObject> replayCamera;
    engine::Ref<engine::GameObject> replayTrail;
    // The watching screen (its caption and SKIP over a pane that keeps the pointer from the
    // match below), the offer after a point and the pause dialog's button (scene).
    engine::Ref<engine::GameObject> replayView;
    engine::Ref<engine::GameObject> replayButton;
    engine::Ref<engine::GameObject> pauseReplayButton;
    // The real visuals, kept from being drawn while the stand-ins play, and the match
    // screen's canvases, kept from being drawn while a replay is watched (scene).
    std::vector<engine::Ref<engine::GameObject>> matchVisuals;
    std::vector<engine::Ref<engine::GameObject>> coveredCanvases;
    // Objects whose behaviours run on real frames (the follow camera's easing, the match
    // screen's cue timers) and so are held still while a replay is watched (scene).
    std::vector<engine::Ref<engine::GameObject>> heldWhileWatching;
    // The orbit: an ellipse round `orbitCentre`, `orbitRadius` metres out along the court
    // and `orbitWidth` across it (inside the stands), `orbitHeight` above it (scene).
    engine::Vec3 orbitCentre{};
    float orbitRadius = 11.0f;
    float orbitWidth = 5.5f;
    float orbitHeight = 5.0f;

    bool watching = false;
    bool behindWinDialog = false;
    float playbackSpeed = kHalfSpeed;
    // The recorded frame the stand-ins show (0 = the track's first).
    int replayFrame = 0;
    float orbitAngle = 0.0f;  // degrees about the vertical, 0 looking along +z

    // REPLAY: watches the last rally; nothing happens without one or while watching.
    void play();
    // SKIP: back to the match at once.
    void skip();

    void start() override;
    void update() override;
    void exposeOperations(engine::Operations& ops) override;
    void exposeFields(engine::Fields& fields) override;

private:
    struct Hidden {
        engine::Renderer* renderer = nullptr;
        bool enabled = true;
    };

    bool pointPlayed() const;
    // Starts the stand-ins on the track's samples from `first` on.
    void begin(std::size_t first, bool looped);
    void end();
    void hideMatchVisuals();
    void restoreMatchVisuals();
    void coverScreens(bool cover);
    // Shows the offers as they stand now.
    void refreshOffers();
    void showStandIns(bool shown);
    // The stand-ins and the trail at `clock_` recorded seconds after the first sample.
    void pose();
    void placeCamera();

    struct Home {
        engine::Vec3 position{};
        engine::Quat rotation = engine::Quat::identity();
    };
    // Where the stand-ins wait between replays, so a watched replay leaves them as it
    // found them.
    Home homes_[3];

    std::size_t first_ = 0;
    double clock_ = 0.0;
    float hold_ = 0.0f;
    bool looped_ = false;
    // What watching changed, to be put back.
    std::vector<Hidden> hidden_;
    std::vector<std::pair<engine::Behaviour*, bool>> covered_;
    bool froze_ = false;
    float timeScaleBefore_ = 1.0f;
    bool coveredPause_ = false;
};

}  // namespace velmora
