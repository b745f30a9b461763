// The instant replay's pieces.
#include "scenes/MatchReplay.h"

#include <string>

#include "game/GameManager.h"
#include "match/Badminton.h"
#include "match/CameraFit.h"
#include "match/RallyRecorder.h"
#include "match/ReplayPlayer.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "scenes/MatchScene.h"
#include "scenes/ScenePieces.h"
#include "scenes/screens/ScreenKit.h"
#include "scenes/screens/ScreenLook.h"

namespace velmora {

using engine::GameObject;
using engine::PrimitiveType;
using engine::Quat;
using engine::Vec3;

namespace {

// Above the screens and dialogs, so the watching screen covers them.
constexpr int kReplaySortOrder = screens::kScreensSortOrder + 5;
// Drawn after the match camera, over all of its picture.
constexpr float kReplayCameraDepth = 5.0f;
// Where the stand-ins wait, out of every camera's sight below the hall's floor.
constexpr float kParkedDepth = 50.0f;
// The orbit's reach past the court's lines, metres (the stands begin about 5 m beside it).
constexpr float kOrbitBeyondBackLine = 4.5f;
constexpr float kOrbitBesideSideLine = 3.0f;
constexpr engine::Color kTrailHead{1.0f, 0.95f, 0.7f, 0.95f};
constexpr engine::Color kTrailTail{1.0f, 0.55f, 0.15f, 0.0f};
constexpr engine::Color kCaptionBack{0.05f, 0.07f, 0.12f, 0.72f};

GameObject& standInStriker(engine::Scene& scene, const CourtConfig& c, const std::string& name,
                           Vec3 hitPoint, engine::Color colour) {
    GameObject& o = scene.createObject(name);
    o.transform().setPosition({0.0f, c.floorHeight - kParkedDepth, 0.0f});
    buildStrikerModel(scene, o, name, c.floorHeight, hitPoint, colour);
    return o;
}

GameObject& standInShuttle(engine::Scene& scene, const CourtConfig& c) {
    GameObject& o = scene.createObject("replayShuttle");
    o.transform().setPosition({0.0f, c.floorHeight - kParkedDepth, 0.0f});
    const float d = 2.0f * c.shuttle.radius;
    // The object takes the feathers' recorded turn: the cork leads, the skirt trails.
    scenes::meshObject(scene, &o, "replayCork", PrimitiveType::Sphere, {}, {d, d, d},
                       scenes::material("replayCork", c.shuttle.cork));
    scenes::meshObject(scene, &o, "replaySkirt", PrimitiveType::Cylinder, {0.0f, 0.0f, -1.6f * d},
                       {1.6f * d, 1.0f * d, 1.6f * d},
                       scenes::material("replayFeathers", c.shuttle.feathers),
                       Quat::angleAxis(90.0f, Vec3::right()));
    return o;
}

GameObject& replayCamera(engine::Scene& scene, const CourtConfig& c) {
    GameObject& o = scene.createObject("replayCamera");
    auto& camera = o.addComponent<engine::Camera>();
    camera.fieldOfView = c.cameras.matchFieldOfView;
    camera.nearClip = 0.1f;
    camera.farClip = 200.0f;
    camera.depth = kReplayCameraDepth;
    camera.clearColor = c.hall.walls;
    // Not main: the match's pointer and layout keep reading the match camera.
    camera.isMain = false;
    o.addComponent<CameraFit>().designFieldOfView = c.cameras.matchFieldOfView;
    return o;
}

GameObject& replayTrail(engine::Scene& scene, const CourtConfig& c) {
    GameObject& o = scene.createObject("replayTrail");
    auto& line = o.addComponent<engine::LineRenderer>();
    line.startColor = kTrailHead;
    line.endColor = kTrailTail;
    line.startWidth = 2.0f * c.shuttle.trailWidth;
    line.endWidth = 0.0f;
    line.castShadows = false;
    line.setSharedMaterial(scenes::material("replayTrail", kTrailHead));
    return o;
}

// The watching screen: a clear pane over everything that takes the pointer (nothing of
// the match below can be pressed), the caption at the top and SKIP at the bottom right.
GameObject& replayView(engine::Scene& scene, screens::ScreenKit& kit, ReplayPlayer& replay) {
    using namespace screens;
    GameObject& canvasObject = scene.createObject("ReplayCanvas");
    canvasObject.addComponent<engine::RectTransform>();
    auto& canvas = canvasObject.addComponent<engine::Canvas>();
    canvas.referenceResolution = kReference;
    canvas.matchWidthOrHeight = 0.5f;
    canvas.sortOrder = kReplaySortOrder;

    GameObject& view = kit.stretched(canvasObject, "replayView");
    auto& pane = view.addComponent<engine::Image>();
    pane.color = {0.0f, 0.0f, 0.0f, 0.0f};
    pane.raycastTarget = true;

    GameObject& band = kit.element(view, "replayCaptionBand", {0.5f, 1.0f}, {0.5f, 1.0f},
                                   {0.0f, -70.0f}, {520.0f, 64.0f});
    kit.rounded(band, {520.0f, 64.0f}, kCaptionBack, false);
    kit.label(band, "replayCaption", "REPLAY  -  HALF SPEED", {0.0f, 0.0f}, {500.0f, 60.0f},
              kButtonFont, kAccent, true);
    kit.button(view, {"replaySkipButton", "SKIP", Role::Neutral, {{&replay, "skip", {}}}},
               {-150.0f, 80.0f}, kSmallButton, {1.0f, 0.0f});
    view.setActive(false);
    return view;
}

}  // namespace

void buildMatchReplay(engine::Scene& scene, const CourtConfig& c, GameManager& gm,
                      engine::Color playerColor, engine::Color opponentColor) {
    auto& recorder = scene.createObject("RallyRecorder").addComponent<RallyRecorder>();
    recorder.ball = gm.ball;
    recorder.player = gm.player;
    recorder.opponent = gm.opponent;

    auto& replay = scene.createObject("ReplayPlayer").addComponent<ReplayPlayer>();
    replay.recorder = &recorder;
    replay.replayShuttle = &standInShuttle(scene, c);
    replay.replayPlayer = &standInStriker(scene, c, "replayPlayer", c.player.hitPoint, playerColor);
    replay.replayOpponent =
        &standInStriker(scene, c, "replayOpponent", c.opponent.hitPoint, opponentColor);
    replay.replayCamera = &replayCamera(scene, c);
    replay.replayTrail = &replayTrail(scene, c);
    for (const auto* o : {&replay.replayShuttle, &replay.replayPlayer, &replay.replayOpponent,
                          &replay.replayCamera, &replay.replayTrail})
        (*o)->setActive(false);
    replay.matchVisuals = {gm.ball, gm.player, gm.opponent};
    // The landing mark of the point would stand there before the stand-in shuttle lands.
    if (GameObject* mark = scene.find("landingMark")) replay.matchVisuals.push_back(mark);
    replay.heldWhileWatching = {gm.cameraMain};
    if (GameObject* cues = scene.find("RallyCues")) replay.heldWhileWatching.push_back(cues);
    if (GameObject* play = gm.gamePlayUI.get())
        if (engine::Canvas* hud = engine::Canvas::rootOf(*play))
            replay.coveredCanvases.push_back(&hud->gameObject());
    // Round the court inside the hall: beyond the back lines, short of the stands.
    replay.orbitCentre = {0.0f, c.floorHeight + 1.0f, 0.0f};
    replay.orbitRadius = 0.5f * c.court.length + kOrbitBeyondBackLine;
    replay.orbitWidth = 0.5f * c.court.width + kOrbitBesideSideLine;

    using namespace screens;
    ScreenKit kit(scene, gm);
    replay.replayView = &replayView(scene, kit, replay);
    // The offer after a point: under the scores, clear of the court's far half.
    if (GameObject* play = gm.gamePlayUI.get()) {
        engine::Button& offer =
            kit.button(*play, {"replayButton", "REPLAY", Role::Confirm, {{&replay, "play", {}}}},
                       {0.0f, -150.0f}, kSmallButton, {0.5f, 1.0f});
        replay.replayButton = &offer.gameObject();
    }
    // The pause dialog's: below its column of buttons.
    if (GameObject* pause = gm.dialogs.pauseDialog.get()) {
        for (GameObject* child : pause->children()) {
            if (child->name() != "pauseDialogCard") continue;
            engine::Button& again = kit.button(
                *child, {"pauseReplayButton", "REPLAY", Role::Confirm, {{&replay, "play", {}}}},
                kPauseReplayPosition, kWideButton);
            replay.pauseReplayButton = &again.gameObject();
        }
    }
}

}  // namespace velmora
