/*
 * Builds a whole court in code before each test and gives the tests two ways to drive it: step
 * runs the engine frame by frame, and land reports a landing straight to a volume. SetUp creates
 * the objects, wires them into the controller while that is inactive, then activates it and runs
 * one frame. A test therefore begins in a new match, with the scores at zero and the first turn
 * hand-over still 120 frames away. The serve spots are not objects of their own but two of the
 * strikers' target points, so moving those points moves the serves too.
 */
#pragma once
// A small court for the match tests: the controller, both strikers with their target
// points (the opponent's carrying factor tables), the shuttle with a body and a trail,
// score labels, the game-point notice, the dialogs and two landing volumes, one per half.
// The player's half is z < 0, the opponent's z > 0. Frames are 1/60 s.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/GameManager.h"
#include "match/AnimationController.h"
#include "match/CameraMove.h"
#include "match/FoulDetector.h"
#include "match/Opponent.h"
#include "match/Player.h"
#include "match/TargetForceArray.h"
#include "platform/Collider.h"
#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/PhysicsModule.h"
#include "platform/Rigidbody.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TrailRenderer.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "scenes/Registration.h"

namespace velmora::test {

// The tests count time in frames of this length: 60 make a second and 150 the opponent's 2.5 s
// hand-over. Changing it shifts each of those counts.
inline constexpr float kFrame = 1.0f / 60.0f;

// Googletest makes a new instance for each test, so the engine and scene are fresh, but static
// fields such as GameManager::playerScore outlive them.
class MatchCourtFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // Registered before the reset, so that the reset covers the game's own class fields.
        registerGameClassFields();
        engine::ClassFields::instance().resetAll();
        engine.addModule<engine::PhysicsModule>();
        engine.addModule<engine::AudioSystem>();
        auto& scene = engine.scene();

        // Built hidden and shown once wired, as a scene builder does, so every awake
        // sees its fields.
        engine::GameObject& gmObject = scene.createObject("GameManager");
        gmObject.setActive(false);
        gm = &gmObject.addComponent<GameManager>();

        ball = &scene.createObject("Ball");
        // At z 0 the shuttle hangs over neither landing volume, as these cover z -8 to -2 and 2 to
        // 8.
        ball->transform().setPosition({0.0f, 5.0f, 0.0f});
        ballBody = &ball->addComponent<engine::Rigidbody>();
        ballCollider = &ball->addComponent<engine::SphereCollider>();
        ballCollider->setRadius(0.05f);
        trail = &ball->addComponent<engine::TrailRenderer>();

        player = makeStriker<Player>("Player", {0.0f, Badminton::kStrikerHeight, -5.0f});
        opponent = makeStriker<Opponent>("Opponent", {0.0f, Badminton::kStrikerHeight, 5.0f});
        opponent->gradientColor = engine::Gradient::solid(engine::Color::red());
        opponent->readyToShotColor = {0.0f, 1.0f, 0.0f, 1.0f};
        opponent->defaultColor = {0.0f, 0.0f, 1.0f, 1.0f};
        opponentMesh = &opponent->gameObject().addComponent<engine::MeshRenderer>(
            engine::PrimitiveType::Capsule);
        // The strikers refer to each other, so these links can be made only once both exist.
        player->otherPlayer = opponent;
        opponent->otherPlayer = player;
        player->ball = ball;

        // Player's 15 points on the opponent's half: five lanes, three depths.
        for (int i = 0; i < 15; ++i) {
            // Integer division picks the lane and the remainder the depth: point 7 is at x 0, z
            // 4.5, and point 8, the opponent's serve spot, at x 0, z 3 + 1.5 * 2 = 6.
            const float x = -2.0f + static_cast<float>(i / 3);
            const float z = 3.0f + 1.5f * static_cast<float>(i % 3);
            player->forceLookAtDirections.push_back(
                &makePoint("playerTarget" + std::to_string(i), {x, 3.0f, z}));
        }
        // Opponent's 6 points on the player's half, each with its factor table.
        for (int j = 0; j < 6; ++j) {
            // Each point lies further right and further back than the one before. Point 5, the
            // player's serve spot, comes out at x -1.5 + 3 = 1.5, z -4 - 1.5 = -5.5.
            engine::GameObject& p = makePoint(
                "opponentTarget" + std::to_string(j),
                {-1.5f + 0.6f * static_cast<float>(j), 3.0f, -4.0f - 0.3f * static_cast<float>(j)});
            auto& table = p.addComponent<TargetForceArray>();
            // One entry for each of the player's 15 points, all equal, so that no point stands out
            // through its factor.
            table.taregetForceArray.assign(15, 1.0f);
            opponent->forceLookAtDirections.push_back(&p);
        }

        playerScoreTxt = &makeLabel("playerScoreTxt");
        opponentScoreTxt = &makeLabel("opponentScoreTxt");
        notice = &scene.createObject("GamePointTextObject");
        // Hidden from the start, since the tests take a showing notice to mean that a game point
        // was reached.
        notice->setActive(false);
        cheer = &scene.createObject("cheeringAudio").addComponent<engine::AudioSource>();
        cheer->setClip("cheer");
        hitAudio = &scene.createObject("hitAudioSource").addComponent<engine::AudioSource>();
        hitAudio->setClip("hit");
        gamePlayUI = &scene.createObject("gamePlayUI");
        mainMenu = &scene.createObject("MainMenu");
        // The menu has to be hidden before the first frame: a reset shows the match screen only
        // when it is.
        mainMenu->setActive(false);
        // The three dialogs are left showing here; the new match hides them.
        pauseDialog = &scene.createObject("pauseDialog");
        youWinDialog = &scene.createObject("youWinDialog");
        youLoseDialog = &scene.createObject("youLoseDialog");
        movementSlider = &scene.createObject("movement").addComponent<engine::Slider>();
        movementSlider->minValue = 50.0f;
        movementSlider->maxValue = 100.0f;
        movementSlider->setValue(50.0f);

        engine::GameObject& camObject = scene.createObject("cameraMain");
        camera = &camObject.addComponent<CameraMove>();
        camera->camHanger = &scene.createObject("camHanger");

        // Landing volumes: one on each half, well below the strikers' reach.
        playerSideFloor = makeLandingVolume("playerFloor", true, {0.0f, 0.0f, -5.0f});
        opponentSideFloor = makeLandingVolume("opponentFloor", false, {0.0f, 0.0f, 5.0f});

        gm->ball = ball;
        gm->player = &player->gameObject();
        gm->opponent = &opponent->gameObject();
        gm->playerScoreTxt = playerScoreTxt;
        gm->opponentScoreTxt = opponentScoreTxt;
        gm->GamePointTextObject = notice;
        gm->cheeringAudio = cheer;
        gm->hitAudioSource = hitAudio;
        gm->gamePlayUI = gamePlayUI;
        gm->MainMenu = mainMenu;
        gm->dialogs.pauseDialog = pauseDialog;
        gm->dialogs.youWinDialog = youWinDialog;
        gm->dialogs.youLoseDialog = youLoseDialog;
        gm->movement = movementSlider;
        gmObject.setActive(true);

        // The first frame runs the controller's start: a new match.
        step();
    }

    void TearDown() override { engine::ClassFields::instance().resetAll(); }

    // Advances in single frames rather than one long jump, so that a test can stop on the exact
    // frame before something is due and then on the frame itself.
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.advance(kFrame);
    }

    // The player's serve spot (opponent's point 5) and the opponent's (player's point 8).
    engine::GameObject& playerServeSpot() const { return *opponent->targetPoint(5); }
    engine::GameObject& opponentServeSpot() const { return *player->targetPoint(8); }

    // The shuttle comes down in a landing volume (the physics would report the same).
    void land(FoulDetector& volume) { volume.onTriggerEnter(*ballCollider); }

    // Unwraps the camera's reference to a plain pointer, so that tests can compare it with the
    // address of a spot or striker.
    engine::GameObject* cameraTarget() const { return camera->target.get(); }

    // Holds the scene in which the objects below live. The pointers do not own them and are valid
    // only as long as this engine is.
    engine::Engine engine;
    GameManager* gm = nullptr;
    Player* player = nullptr;
    Opponent* opponent = nullptr;
    engine::GameObject* ball = nullptr;
    engine::Rigidbody* ballBody = nullptr;
    engine::SphereCollider* ballCollider = nullptr;
    engine::TrailRenderer* trail = nullptr;
    engine::MeshRenderer* opponentMesh = nullptr;
    engine::Text* playerScoreTxt = nullptr;
    engine::Text* opponentScoreTxt = nullptr;
    engine::GameObject* notice = nullptr;
    engine::AudioSource* cheer = nullptr;
    engine::AudioSource* hitAudio = nullptr;
    engine::GameObject* gamePlayUI = nullptr;
    engine::GameObject* mainMenu = nullptr;
    engine::GameObject* pauseDialog = nullptr;
    engine::GameObject* youWinDialog = nullptr;
    engine::GameObject* youLoseDialog = nullptr;
    engine::Slider* movementSlider = nullptr;
    CameraMove* camera = nullptr;
    FoulDetector* playerSideFloor = nullptr;
    FoulDetector* opponentSideFloor = nullptr;

private:
    // Builds a striker inactive, in the same way as the controller, and activates it once its hit
    // point, rest position and animator are in place.
    template <class T>
    T* makeStriker(const std::string& name, engine::Vec3 at) {
        engine::GameObject& o = engine.scene().createObject(name);
        o.setActive(false);
        o.transform().setPosition(at);
        T& s = o.addComponent<T>();
        s.speed_Player.assign(15, 4.0f);
        // A child of the striker, so it travels along, half a unit to the side and one unit up.
        engine::GameObject& hit = engine.scene().createObject(name + "HitPoint", &o);
        hit.transform().setLocalPosition({0.5f, 1.0f, 0.0f});
        s.hitPoint = &hit;
        // Created without a parent, so the rest position stays where the striker began when the
        // striker runs off.
        engine::GameObject& rest = engine.scene().createObject(name + "Rest");
        rest.transform().setPosition(at);
        s.defaultPosition = &rest;
        auto& animator = o.addComponent<engine::Animator>(engine::Animator::strikerMachine());
        o.addComponent<AnimationController>().animator = &animator;
        o.setActive(true);
        return &s;
    }

    engine::GameObject& makePoint(const std::string& name, engine::Vec3 at) {
        engine::GameObject& p = engine.scene().createObject(name);
        p.transform().setPosition(at);
        return p;
    }

    engine::Text& makeLabel(const std::string& name) {
        return engine.scene().createObject(name).addComponent<engine::Text>();
    }

    FoulDetector* makeLandingVolume(const std::string& name, bool playerSide, engine::Vec3 at) {
        engine::GameObject& o = engine.scene().createObject(name);
        o.transform().setPosition(at);
        auto& box = o.addComponent<engine::BoxCollider>();
        // With the centre at y 0 and z 5 or -5, the box reaches 0.25 up and down and 3 to each
        // side. The halves stay 4 units apart, so a shuttle cannot be in both volumes at once.
        box.setSize({6.0f, 0.5f, 6.0f});
        // A trigger reports the shuttle without stopping it, which lets it fall on through the
        // volume.
        box.setTrigger(true);
        auto& d = o.addComponent<FoulDetector>();
        d.isPlayerSide = playerSide;
        return &d;
    }
};

}  // namespace velmora::test
