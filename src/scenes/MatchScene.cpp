// The match scene "ZadUdevev", put together from the court's tuning data.
#include "scenes/MatchScene.h"

#include <string>
#include <vector>

#include "game/GameManager.h"
#include "match/AnimationController.h"
#include "match/Ball.h"
#include "match/CameraFit.h"
#include "match/CameraMove.h"
#include "match/HitHaptics.h"
#include "match/Opponent.h"
#include "match/Player.h"
#include "match/RallyCues.h"
#include "match/ShotTimeActivator.h"
#include "match/ShuttleEffect.h"
#include "match/SimpleActionExample.h"
#include "match/TargetForceArray.h"
#include "menus/DeveloperOverlay.h"
#include "platform/Collider.h"
#include "platform/Engine.h"
#include "platform/Rigidbody.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Camera.h"
#include "platform/render/Gradient.h"
#include "platform/render/Light.h"
#include "platform/render/RenderModule.h"
#include "platform/render/TrailRenderer.h"
#include "platform/ui/Text.h"
#include "scenes/MatchControls.h"
#include "scenes/MatchCues.h"
#include "scenes/MatchDevTools.h"
#include "scenes/MatchHints.h"
#include "scenes/MatchReplay.h"
#include "scenes/MatchScreens.h"
#include "scenes/ScenePieces.h"

namespace velmora {

using engine::GameObject;
using engine::PrimitiveType;
using engine::Quat;
using engine::Vec3;
using scenes::material;
using scenes::meshObject;

namespace {

// Proportions of a striker's model, metres.
constexpr float kHeadDiameter = 0.24f;
constexpr float kBodyRadius = 0.22f;
// The model stands this far to the striker's left of its origin, so the racket side (the
// origin, where the shuttle waits for a serve) is clear of the body.
constexpr float kBodySideOffset = -0.3f;

// The ordered target points of one half, under a parent named `group`.
std::vector<GameObject*> buildTargets(engine::Scene& scene, const std::string& group,
                                      const std::string& prefix, std::size_t count, auto position) {
    GameObject& root = scene.createObject(group);
    std::vector<GameObject*> out;
    for (std::size_t k = 0; k < count; ++k) {
        GameObject& p = scene.createObject(prefix + std::to_string(k), &root);
        p.transform().setPosition(position(static_cast<int>(k)));
        out.push_back(&p);
    }
    return out;
}

struct StrikerParts {
    GameObject* object = nullptr;
    GameObject* hitPoint = nullptr;
    GameObject* forceDirection = nullptr;
    GameObject* defaultPosition = nullptr;
    engine::Animator* animator = nullptr;
};

}  // namespace

engine::Animator& buildStrikerModel(engine::Scene& scene, GameObject& striker,
                                    const std::string& name, float floorHeight, Vec3 hitPoint,
                                    engine::Color bodyColor) {
    // A 2 x stand-height tall figure whose feet touch the floor.
    const float stand = Badminton::kStrikerHeight - floorHeight;
    const float figure = 2.0f * stand;
    const float bodyHeight = figure - kHeadDiameter;
    GameObject& model = scene.createObject(name + "Model", &striker);
    auto& animator = model.addComponent<engine::Animator>(engine::Animator::strikerMachine());
    meshObject(scene, &model, "body", PrimitiveType::Capsule,
               {kBodySideOffset, -stand + bodyHeight * 0.5f, 0.0f},
               {2.0f * kBodyRadius, bodyHeight * 0.5f, 2.0f * kBodyRadius},
               material(name + "Body", bodyColor));
    meshObject(scene, &model, "head", PrimitiveType::Sphere,
               {kBodySideOffset, -stand + bodyHeight + kHeadDiameter * 0.5f, 0.0f},
               {kHeadDiameter, kHeadDiameter, kHeadDiameter},
               material(name + "Skin", {0.93f, 0.76f, 0.62f, 1.0f}));
    // The racket: strings facing the net at the hit point, the handle down to the hand.
    const auto frameMat = material(name + "Racket", {0.15f, 0.15f, 0.18f, 1.0f});
    const Quat upright = Quat::angleAxis(90.0f, Vec3::right());
    meshObject(scene, &model, "racketHead", PrimitiveType::Cylinder,
               hitPoint + Vec3{0.0f, 0.08f, 0.0f}, {0.22f, 0.006f, 0.28f},
               material(name + "Strings", {0.9f, 0.9f, 0.85f, 0.8f}), upright);
    meshObject(scene, &model, "racketHandle", PrimitiveType::Cylinder,
               hitPoint + Vec3{0.0f, -0.22f, 0.0f}, {0.03f, 0.16f, 0.03f}, frameMat);
    return animator;
}

namespace {

// A striker object at its rest spot: the hit-zone trigger on the object itself (its
// behaviour hears the zone), the model (the tinted body first, since the game tints the
// first mesh it finds), the racket point, the launch marker and, apart from it, the rest spot.
StrikerParts buildStriker(engine::Scene& scene, const CourtConfig& c, const std::string& name,
                          const CourtConfig::Striker& s, Quat facing, engine::Color bodyColor) {
    StrikerParts parts;
    GameObject& o = scene.createObject(name);
    o.transform().setPosition({s.rest.x, Badminton::kStrikerHeight, s.rest.y});
    o.transform().setRotation(facing);
    parts.object = &o;

    auto& zone = o.addComponent<engine::BoxCollider>();
    zone.setCenter(s.hitZone.centre);
    zone.setSize(s.hitZone.size);
    zone.setTrigger(true);

    parts.animator = &buildStrikerModel(scene, o, name, c.floorHeight, s.hitPoint, bodyColor);

    parts.hitPoint = &scene.createObject("hitPoint", &o);
    parts.hitPoint->transform().setLocalPosition(s.hitPoint);
    parts.forceDirection = &scene.createObject("forceDirection", &o);

    // The rest spot must not follow the striker: a root object at striker height.
    parts.defaultPosition = &scene.createObject("defaultPosition");
    parts.defaultPosition->transform().setPosition({s.rest.x, Badminton::kStrikerHeight, s.rest.y});
    return parts;
}

void fillStriker(Badminton& b, const CourtConfig::Striker& s, const StrikerParts& parts,
                 const std::vector<GameObject*>& targets, Badminton& other) {
    b.shootAngle = s.shootAngle;
    b.gradientColor = engine::Gradient::between(s.trailStart, s.trailEnd);
    b.hitPoint = parts.hitPoint;
    b.myTurn = false;
    b.speed_Player = s.speed_Player;
    b.forceDirection = parts.forceDirection;
    for (GameObject* t : targets) b.forceLookAtDirections.push_back(t);
    b.randomIndex = 0;
    b.otherPlayer = &other;
    b.defaultPosition = parts.defaultPosition;
}

GameObject& buildShuttle(engine::Scene& scene, const CourtConfig& c, Vec3 at,
                         const engine::Gradient& trailColours) {
    GameObject& ball = scene.createObject("Ball");
    ball.transform().setPosition(at);
    auto& body = ball.addComponent<engine::Rigidbody>();
    body.setMass(c.shuttle.mass);
    body.setDrag(c.shuttle.drag);
    body.setAngularDrag(c.shuttle.angularDrag);
    body.setUseGravity(c.shuttle.gravityAtStart);
    body.setKinematic(true);  // held on the serve spot until the first shot
    auto& sphere = ball.addComponent<engine::SphereCollider>();
    sphere.setRadius(c.shuttle.radius);
    sphere.setBounciness(c.shuttle.bounciness);
    sphere.setFriction(c.shuttle.friction);
    auto& trail = ball.addComponent<engine::TrailRenderer>();
    trail.time = c.shuttle.trailTime;
    trail.startWidth = c.shuttle.trailWidth;
    trail.endWidth = 0.0f;
    trail.gradient = trailColours;
    ball.addComponent<Ball>();

    // The cork is drawn on a child, so the collider keeps the object's unit scale.
    const float d = 2.0f * c.shuttle.radius;
    meshObject(scene, &ball, "cork", PrimitiveType::Sphere, {}, {d, d, d},
               material("shuttleCork", c.shuttle.cork));
    // The feathers follow the flight (forward = velocity) and trail behind the cork.
    GameObject& feathers = scene.createObject("feathers", &ball);
    meshObject(scene, &feathers, "skirt", PrimitiveType::Cylinder, {0.0f, 0.0f, -1.6f * d},
               {1.6f * d, 1.0f * d, 1.6f * d}, material("shuttleFeathers", c.shuttle.feathers),
               Quat::angleAxis(90.0f, Vec3::right()));
    ball.addComponent<ShuttleEffect>().feathers = &feathers;
    return ball;
}

struct Cameras {
    GameObject* main = nullptr;
    GameObject* promo = nullptr;
};

// The follow camera eases toward (pivot - dist), where dist is the pivot's place when
// the camera wakes: so the pivot starts at minus the wanted offset from the followed point.
Cameras buildCameras(engine::Scene& scene, const CourtConfig& c, GameObject& firstTarget) {
    Cameras out;
    const Vec3 offset = c.cameras.matchOffset;
    GameObject& hanger = scene.createObject("camHanger");
    hanger.transform().setPosition(-offset);

    GameObject& cam = scene.createObject("cameraMain");
    cam.transform().setPosition(firstTarget.transform().position() + offset);
    cam.transform().setRotation(Quat::lookRotation(c.cameras.matchLookAt - offset));
    auto& camera = cam.addComponent<engine::Camera>();
    camera.fieldOfView = c.cameras.matchFieldOfView;
    camera.nearClip = 0.1f;
    camera.farClip = 200.0f;
    camera.isMain = true;
    camera.clearColor = c.hall.walls;
    auto& follow = cam.addComponent<CameraMove>();
    follow.camHanger = &hanger;
    follow.target = &firstTarget;
    follow.speed = c.cameras.followSpeed;
    cam.addComponent<CameraFit>().designFieldOfView = c.cameras.matchFieldOfView;
    out.main = &cam;

    GameObject& promo = scene.createObject("promoCamera");
    promo.transform().setPosition(c.cameras.promoPosition);
    promo.transform().setRotation(
        Quat::lookRotation(c.cameras.promoLookAt - c.cameras.promoPosition));
    auto& promoCam = promo.addComponent<engine::Camera>();
    promoCam.fieldOfView = c.cameras.promoFieldOfView;
    promoCam.nearClip = 0.1f;
    promoCam.farClip = 200.0f;
    promoCam.isMain = true;  // main whenever the match camera is hidden
    promoCam.clearColor = c.hall.walls;
    promo.addComponent<CameraFit>().designFieldOfView = c.cameras.promoFieldOfView;
    promo.setActive(false);
    out.promo = &promo;
    return out;
}

void buildLight(engine::Scene& scene, const CourtConfig& c) {
    GameObject& o = scene.createObject("Light");
    o.transform().setRotation(Quat::lookRotation(c.light.direction));
    auto& light = o.addComponent<engine::Light>(engine::LightType::Directional);
    light.color = c.light.color;
    light.intensity = c.light.intensity;
    light.shadows = true;
    if (engine::RenderModule* render = engine::renderOf(scene.engine()))
        render->settings().ambientLight = c.light.ambient;
}

engine::AudioSource& buildSound(engine::Scene& scene, const std::string& name, const char* clip,
                                Vec3 at) {
    GameObject& o = scene.createObject(name);
    o.transform().setPosition(at);
    auto& source = o.addComponent<engine::AudioSource>();
    source.setClip(clip);
    return source;
}

}  // namespace

void buildMatchScene(engine::Scene& scene, const CourtConfig& c) {
    // The controller first: its hooks run before the other behaviours' in every phase.
    GameObject& gmObject = scene.createObject("GameManager");
    auto& gm = gmObject.addComponent<GameManager>();

    buildLight(scene, c);
    buildCourt(scene, c);

    const std::vector<GameObject*> playerTargets =
        buildTargets(scene, "PlayerTargets", "playerTarget", c.playerTargets.size(),
                     [&](int i) { return c.playerTargetPosition(i); });
    const std::vector<GameObject*> opponentTargets =
        buildTargets(scene, "OpponentTargets", "opponentTarget", c.opponentTargets.size(),
                     [&](int j) { return c.opponentTargetPosition(j); });
    for (std::size_t j = 0; j < opponentTargets.size(); ++j)
        opponentTargets[j]->addComponent<TargetForceArray>().taregetForceArray =
            c.opponentTargets[j].taregetForceArray;

    const StrikerParts playerParts = buildStriker(
        scene, c, "Player", c.player, CourtConfig::playerFacing(), c.shotWindow.defaultColor);
    const StrikerParts opponentParts = buildStriker(
        scene, c, "Opponent", c.opponent, CourtConfig::opponentFacing(), c.opponent.defaultColor);
    auto& player = playerParts.object->addComponent<Player>();
    auto& opponent = opponentParts.object->addComponent<Opponent>();
    playerParts.object->addComponent<AnimationController>().animator = playerParts.animator;
    opponentParts.object->addComponent<AnimationController>().animator = opponentParts.animator;
    fillStriker(player, c.player, playerParts, playerTargets, opponent);
    fillStriker(opponent, c.opponent, opponentParts, opponentTargets, player);
    opponent.readyToShotColor = c.opponent.readyToShotColor;
    opponent.defaultColor = c.opponent.defaultColor;

    // The shot window rides with the player.
    GameObject& window = scene.createObject("ShotTimeActivator", playerParts.object);
    auto& windowBox = window.addComponent<engine::BoxCollider>();
    windowBox.setCenter(c.shotWindow.volume.centre);
    windowBox.setSize(c.shotWindow.volume.size);
    windowBox.setTrigger(true);
    auto& shotWindow = window.addComponent<ShotTimeActivator>();
    shotWindow.readyToShotColor = c.shotWindow.readyToShotColor;
    shotWindow.defaultColor = c.shotWindow.defaultColor;

    // Court set-up as at a new match: the shuttle on the player's serve spot, each striker
    // on its serve spot (the controller's reset does the same at its start).
    GameObject& playerServe = *opponentTargets.at(Badminton::kPlayerServeIndex);
    const GameObject& opponentServe = *playerTargets.at(Badminton::kOpponentServeIndex);
    auto onSpot = [](const GameObject& spot) {
        const Vec3 p = spot.transform().position();
        return Vec3{p.x, Badminton::kStrikerHeight, p.z};
    };
    playerParts.object->transform().setPosition(onSpot(playerServe));
    opponentParts.object->transform().setPosition(onSpot(opponentServe));
    GameObject& ball =
        buildShuttle(scene, c, playerServe.transform().position(), player.gradientColor);
    player.ball = &ball;

    const Cameras cams = buildCameras(scene, c, playerServe);
    engine::AudioSource& cheer =
        buildSound(scene, "cheeringAudio", "cheer", {0.0f, c.floorHeight + 3.0f, 0.0f});
    engine::AudioSource& hit =
        buildSound(scene, "hitAudioSource", "hit", playerParts.object->transform().position());

    const MatchHud hud = buildMatchHud(scene, c);
    // The match screen's cues watch the rally and light the controls.
    auto& cues = scene.createObject("RallyCues").addComponent<RallyCues>();
    cues.player = playerParts.object;
    cues.ball = &ball;
    const MatchControls controls =
        buildMatchControls(scene, *hud.gamePlayUI, *playerParts.object, &cues);
    buildRallyCuePieces(scene, c, *hud.gamePlayUI, cues);
    const MatchHints hints = buildMatchHints(scene, *hud.gamePlayUI, gm);

    gm.ball = &ball;
    gm.player = playerParts.object;
    gm.opponent = opponentParts.object;
    gm.playerScoreTxt = hud.playerScoreTxt;
    gm.opponentScoreTxt = hud.opponentScoreTxt;
    gm.GamePointTextObject = hud.GamePointTextObject;
    gm.cheeringAudio = &cheer;
    gm.hitAudioSource = &hit;
    gm.gamePlayUI = hud.gamePlayUI;
    gm.MainMenu = hud.MainMenu;
    gm.forceDirection = playerParts.forceDirection;
    gm.force = c.shuttle.debugImpulse;
    gm.infoText = hud.infoText;
    gm.cameraMain = cams.main;
    gm.promoCamera = cams.promo;
    // The two shot overlays; the per-frame refresh shows one by the control mode.
    gm.full_btns = controls.full_btns;
    gm.touch_btn = controls.touch_btn;
    gm.straight_t = hints.straight_t;
    gm.right_t = hints.right_t;
    gm.left_t = hints.left_t;
    gm.switch_t = hints.switch_t;
    gm.swipe_t = hints.swipe_t;
    gm.thumb_anim = hints.thumb_anim;
    gm.help_btn = hints.help_btn;
    gm.opponentSpeeds = c.opponentSpeeds;
    gm.allgameplayobjects = {playerParts.object, opponentParts.object, &ball};
    // Before the screens: the settings' toggle switches it.
    DeveloperOverlay& overlay = buildDeveloperOverlay(scene, c, gm, hud.infoText->gameObject());
    // The swipe control's angle readout is a developer's: it shows with the overlay.
    if (controls.shotControl && controls.shotControl->text) {
        overlay.add(controls.shotControl->text->gameObject());
    }
    // Before the screens too: the settings' vibration switch turns it off.
    scene.createObject("HitHaptics").addComponent<HitHaptics>().player = playerParts.object;
    buildMatchScreens(scene, gm);
    buildMatchReplay(scene, c, gm, c.shotWindow.defaultColor, c.opponent.defaultColor);
}

}  // namespace velmora
