// The developer overlay's pieces in the match scene.
#include "scenes/MatchDevTools.h"

#include <string>

#include "game/GameManager.h"
#include "match/Badminton.h"
#include "match/BallisticTestLauncher.h"
#include "match/Followup.h"
#include "match/MoveCamera.h"
#include "match/ObjectBuilderScript.h"
#include "match/PlayerFire.h"
#include "match/TrajectorySimulation.h"
#include "match/mySwipeTest.h"
#include "menus/DeveloperOverlay.h"
#include "menus/FPSCounter.h"
#include "platform/Collider.h"
#include "platform/GameObject.h"
#include "platform/Rigidbody.h"
#include "platform/Scene.h"
#include "platform/render/LineRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/ScenePieces.h"
#include "scenes/UiPieces.h"

namespace velmora {

using engine::Color;
using engine::GameObject;
using engine::PrimitiveType;
using engine::Quat;
using engine::Vec2;
using engine::Vec3;
using scenes::material;
using scenes::meshObject;

namespace {

constexpr Color kReadoutColor{1.0f, 1.0f, 1.0f, 0.85f};
constexpr Color kToolFill{0.30f, 0.10f, 0.36f, 0.85f};
constexpr Color kCaptionColor{1.0f, 1.0f, 1.0f, 1.0f};
// The tool buttons: a column on the right, between the pause button and the shot control
// (the left side has the help panel).
constexpr Vec2 kToolButton{190.0f, 48.0f};
constexpr float kToolTop = -140.0f;
// Slots count downward from the panel's top edge: slot 0 is centred at y = -140, slot 1 at -196,
// slot 3 at -308. The step is the 48-unit button height plus an 8-unit gap, so a taller button
// needs a larger step.
constexpr float kToolStep = 56.0f;
// The aim line: launched upward from in front of the player, at this elevation.
constexpr float kAimElevation = 28.0f;  // degrees
// Turned a little across the court, so the camera behind the player sees the arc.
constexpr float kAimYaw = -16.0f;      // degrees
constexpr float kLineWidth = 0.05f;    // metres
constexpr float kMarkerSize = 0.12f;   // metres
constexpr float kFollowerSize = 0.5f;  // metres across

// Bundles what the builders below share. It holds references only and lives on the stack for a
// single build pass, so no component or callback may keep a pointer to it.
struct Context {
    engine::Scene& scene;
    const CourtConfig& config;
    GameManager& gm;
};

// Adds one button to the right-hand column. With its anchor on the panel's top-right corner and
// its pivot in the middle, x = -110 leaves the 190-unit button 15 units from the right edge. The
// caption is a stretched child, so it follows the button's size.
void toolButton(engine::Scene& scene, GameObject& panel, const std::string& name,
                const std::string& text, int slot, engine::PersistentListener call) {
    GameObject& b =
        scenes::element(scene, panel, name, {1.0f, 1.0f}, {0.5f, 0.5f},
                        {-110.0f, kToolTop - kToolStep * static_cast<float>(slot)}, kToolButton);
    b.addComponent<engine::Image>().color = kToolFill;
    // The press is bound by operation name, so renaming a target's method means changing the
    // string given here too.
    b.addComponent<engine::Button>().onClick.addPersistent(call.target, call.operation,
                                                           call.argument);
    scenes::label(scenes::stretched(scene, b, name + "Caption"), text, 20,
                  engine::TextAlignment::MiddleCenter, kCaptionColor, true);
}

// The counter becomes a sibling of the info readout, placed on the same canvas at the bottom left.
// A readout without a parent gives no canvas to build on, and the counter is then left out.
void buildFrameRate(Context& c, DeveloperOverlay& overlay, GameObject& infoText) {
    GameObject* canvas = infoText.parent();
    if (!canvas) return;
    GameObject& o = scenes::element(c.scene, *canvas, "fpshower", {0.0f, 0.0f}, {0.0f, 0.0f},
                                    {12.0f, 34.0f}, {240.0f, 28.0f});
    auto& text = scenes::label(o, "", 20, engine::TextAlignment::LowerLeft, kReadoutColor, true);
    o.addComponent<FPSCounter>().fpshower = &text;
    overlay.add(o);
}

// Builds a chain in which each part points at the one before it: the marker's PlayerFire feeds the
// simulated path, and the follower reads that path. The parts must be created in this order, and
// none are built when the controller has no player.
void buildAimLine(Context& c, DeveloperOverlay& overlay) {
    GameObject* player = c.gm.player.get();
    if (!player) return;
    // The marker rides in front of the player at the racket's height, tilted upward.
    GameObject& marker = c.scene.createObject("playerFire", player);
    marker.transform().setLocalPosition(c.config.player.hitPoint + Vec3{0.0f, 0.0f, 0.3f});
    // The pitch acts first and the yaw then turns the result about the vertical, so the elevation
    // stays at 28 degrees. Local +z ends up near (-0.24, 0.47, 0.85) in the player's frame.
    // Swapping the factors would lower the elevation to about 27 degrees.
    marker.transform().setLocalRotation(Quat::angleAxis(kAimYaw, Vec3::up()) *
                                        Quat::angleAxis(-kAimElevation, Vec3::right()));
    auto& fire = marker.addComponent<PlayerFire>();
    // The mark takes its first colour from the PlayerFire component, which therefore has to be
    // added before it.
    meshObject(c.scene, &marker, "playerFireMark", PrimitiveType::Sphere, {},
               {kMarkerSize, kMarkerSize, kMarkerSize}, material("playerFireMark", fire.nextColor));
    overlay.add(marker);

    // The line and its follower live under the player, so they show only with the match.
    GameObject& sim = c.scene.createObject("trajectorySimulationScript", player);
    GameObject& lineObject = c.scene.createObject("sightLine", &sim);
    auto& line = lineObject.addComponent<engine::LineRenderer>();
    line.startWidth = kLineWidth;
    line.endWidth = kLineWidth;
    auto& path = sim.addComponent<TrajectorySimulation>();
    path.sightLine = &line;
    path.playerFire = &fire;
    overlay.add(sim);

    GameObject& follower = c.scene.createObject("Followup", player);
    meshObject(c.scene, &follower, "FollowupMark", PrimitiveType::Cylinder, {},
               {kFollowerSize, 0.02f, kFollowerSize},
               material("FollowupMark", {1.0f, 0.85f, 0.2f, 1.0f}));
    follower.addComponent<Followup>().trajectorySimulationScript = &path;
    overlay.add(follower);
}

// A template under a hidden holder: copies of it are shown (they keep its own flag).
GameObject& bodyTemplate(Context& c, GameObject& holder, const std::string& name,
                         PrimitiveType shape, float size, Color color) {
    // The root keeps unit scale and carries the body and the collider, while the scaled mesh sits
    // on a child. Collider sizes can therefore be given directly in metres: a 0.14 cannonball gets
    // a radius of 0.07.
    GameObject& o = c.scene.createObject(name, &holder);
    meshObject(c.scene, &o, name + "Mesh", shape, {}, {size, size, size}, material(name, color));
    auto& body = o.addComponent<engine::Rigidbody>();
    body.setMass(0.1f);
    // Every shape other than a sphere gets a box collider, so a new rounded shape would need its
    // own branch here.
    if (shape == PrimitiveType::Sphere)
        o.addComponent<engine::SphereCollider>().setRadius(0.5f * size);
    else
        o.addComponent<engine::BoxCollider>().setSize({size, size, size});
    return o;
}

void buildLauncherAndSpawner(Context& c, DeveloperOverlay& overlay) {
    const CourtConfig& k = c.config;
    GameObject& templates = c.scene.createObject("developerTemplates");
    // The holder is hidden before the templates are created under it, so the originals are never
    // active in the scene. It is not handed to the overlay either, so showing the tools does not
    // reveal them.
    templates.setActive(false);

    GameObject& launcherObject = c.scene.createObject("BallisticTestLauncher");
    // The resting spots are two-dimensional: their y is the position along the court and becomes
    // the world z. The launcher stands 1 m to the -x side of the player's spot, and its target
    // lies on the floor at the opponent's.
    launcherObject.transform().setPosition(
        {k.player.rest.x - 1.0f, Badminton::kStrikerHeight + 0.4f, k.player.rest.y});
    GameObject& target = c.scene.createObject("myTarget");
    target.transform().setPosition({k.opponent.rest.x, k.floorHeight, k.opponent.rest.y});
    auto& launcher = launcherObject.addComponent<BallisticTestLauncher>();
    launcher.myTarget = &target;
    launcher.cannonball = &bodyTemplate(c, templates, "cannonball", PrimitiveType::Sphere, 0.14f,
                                        {0.9f, 0.2f, 0.9f, 1.0f});
    overlay.add(launcherObject);

    GameObject& spawner = c.scene.createObject("ObjectBuilderScript");
    auto& builder = spawner.addComponent<ObjectBuilderScript>();
    builder.obj =
        &bodyTemplate(c, templates, "obj", PrimitiveType::Cube, 0.3f, {0.7f, 0.5f, 0.25f, 1.0f});
    builder.spawnPoint = {1.2f, k.floorHeight + 2.0f, -1.0f};
    overlay.add(spawner);
}

// Puts the movement on the existing promo camera, aimed at a floor-level object at the court's
// origin. Without that camera nothing is built.
void buildCameraTools(Context& c, DeveloperOverlay& overlay) {
    GameObject* promo = c.gm.promoCamera.get();
    if (!promo) return;
    GameObject& centre = c.scene.createObject("targetobject");
    centre.transform().setPosition({0.0f, c.config.floorHeight, 0.0f});
    auto& look = promo->addComponent<MoveCamera>();
    look.targetobject = &centre;
    // Only the added component is registered, not the camera's object, because the camera belongs
    // to the game and not to the developer tools.
    overlay.add(look);
}

void buildSwipeIndicator(Context& c, DeveloperOverlay& overlay) {
    // With the match screen and the player only, so its label never covers a menu.
    GameObject* play = c.gm.gamePlayUI.get();
    GameObject* player = c.gm.player.get();
    if (!play || !player) return;
    GameObject& o = c.scene.createObject("mySwipeTest", play);
    GameObject& arrow = c.scene.createObject("directrionIndication", player);
    // This is a world position worked out from where the player stands at build time. As a child
    // of the player, the arrow keeps that offset when the player moves later.
    arrow.transform().setPosition({player->transform().position().x - 1.6f,
                                   c.config.floorHeight + 0.03f,
                                   player->transform().position().z - 1.4f});
    // The bar is 0.9 long and shifted by half of that, 0.45, so it runs from z = 0 to 0.9. The
    // arrow object's origin is thus at the tail, and turning the object swings the bar around that
    // end.
    meshObject(c.scene, &arrow, "directrionIndicationMesh", PrimitiveType::Cube,
               {0.0f, 0.0f, 0.45f}, {0.12f, 0.04f, 0.9f},
               material("directrionIndication", {0.2f, 0.9f, 1.0f, 1.0f}));
    o.addComponent<mySwipeTest>().directrionIndication = &arrow;
    overlay.add(o);
    // The label's object and the arrow have different parents, so each is registered separately.
    overlay.add(arrow);
}

// Runs after the launcher and the spawner are built, since it finds both by object name. The names
// looked up here must match the ones those objects were created with.
void buildToolButtons(Context& c, DeveloperOverlay& overlay) {
    GameObject* play = c.gm.gamePlayUI.get();
    if (!play) return;
    GameObject& panel = scenes::stretched(c.scene, *play, "developerTools");
    auto* launcher = c.scene.find("BallisticTestLauncher");
    auto* spawner = c.scene.find("ObjectBuilderScript");
    // The slot advances only when a button is really made, so a missing tool leaves no gap. With
    // all four present they stand at y = -140, -196, -252 and -308.
    int slot = 0;
    if (launcher)
        toolButton(c.scene, panel, "launchButton", "LAUNCH  [B]", slot++,
                   {launcher->getComponent<BallisticTestLauncher>(), "launch"});
    if (spawner)
        toolButton(c.scene, panel, "spawnButton", "SPAWN", slot++,
                   {spawner->getComponent<ObjectBuilderScript>(), "BuildObject"});
    // The last two buttons call the game controller itself, so they need no lookup and are present
    // whenever the panel is.
    toolButton(c.scene, panel, "impulseButton", "IMPULSE", slot++, {&c.gm, "shootMethod"});
    toolButton(c.scene, panel, "cameraButton", "CAMERA", slot++, {&c.gm, "cameraSwitch"});
    overlay.add(panel);
}

}  // namespace

// Creates just the overlay object and registers the info readout, which already exists. The other
// tools are made by the stored `build` function, so setting up the scene does not create them. The
// scene is captured by plain reference and must outlive the overlay, which holds as long as the
// overlay stays an object of that scene.
DeveloperOverlay& buildDeveloperOverlay(engine::Scene& scene, const CourtConfig& config,
                                        GameManager& gm, GameObject& infoText) {
    GameObject& o = scene.createObject("DeveloperOverlay");
    auto& overlay = o.addComponent<DeveloperOverlay>();
    overlay.add(infoText);
    // The pieces come later, so the builder keeps its own copy of the tuning data and
    // references that notice a destroyed object.
    overlay.build = [&scene, config, controller = engine::Ref<GameManager>(&gm),
                     info = engine::Ref<GameObject>(&infoText)](DeveloperOverlay& self) {
        GameManager* gmNow = controller.get();
        // Every tool hangs on the controller, so a destroyed one ends the build here. A destroyed
        // info readout costs only the frame-rate counter.
        if (!gmNow) return;
        Context c{scene, config, *gmNow};
        if (GameObject* readout = info.get()) buildFrameRate(c, self, *readout);
        buildAimLine(c, self);
        buildLauncherAndSpawner(c, self);
        buildCameraTools(c, self);
        buildSwipeIndicator(c, self);
        buildToolButtons(c, self);
    };
    return overlay;
}

}  // namespace velmora
