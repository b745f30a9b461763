// The match scene "ZadUdevev" as the game installs it: the named objects the rules look
// for, the target points and factor tables, the landing volumes on both halves, the net
// at its regulation heights, strikers standing on the floor, the controller's wiring, and
// shots that land where they were aimed when nobody returns them.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/GameManager.h"
#include "match/AnimationController.h"
#include "match/FoulDetector.h"
#include "match/Opponent.h"
#include "match/Player.h"
#include "match/ShotTimeActivator.h"
#include "match/TargetForceArray.h"
#include "platform/Collider.h"
#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/PhysicsModule.h"
#include "platform/Rigidbody.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderModule.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "scenes/CourtConfig.h"
#include "scenes/Game.h"
#include "scenes/MatchScene.h"

namespace velmora::test {
namespace {

using engine::GameObject;
using engine::Vec3;

constexpr float kFrame = 1.0f / 60.0f;

class MatchSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::ClassFields::instance().resetAll();
        config = loadCourtConfig(courtConfigPath());
        ASSERT_TRUE(installGame(engine));
        scene = &engine.scene();
        gm = scene->findComponent<GameManager>();
        player = scene->findComponent<Player>();
        opponent = scene->findComponent<Opponent>();
        ASSERT_NE(gm, nullptr);
        ASSERT_NE(player, nullptr);
        ASSERT_NE(opponent, nullptr);
        step();  // the controller's start: a new match
    }
    void TearDown() override { engine::ClassFields::instance().resetAll(); }

    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.advance(kFrame);
    }

    // The landing volume under a floor point, or null (volumes do not overlap).
    FoulDetector* volumeAt(float x, float z) const {
        FoulDetector* found = nullptr;
        for (FoulDetector* f : scene->findComponents<FoulDetector>()) {
            const auto* box = f->gameObject().getComponent<engine::BoxCollider>();
            const Vec3 c = f->transform().position() + box->center();
            const Vec3 s = box->size();
            if (std::abs(x - c.x) < s.x * 0.5f && std::abs(z - c.z) < s.z * 0.5f &&
                std::abs(config.floorHeight - c.y) < s.y * 0.5f) {
                EXPECT_EQ(found, nullptr) << "two landing volumes at " << x << ", " << z;
                found = f;
            }
        }
        return found;
    }

    engine::Engine engine;
    CourtConfig config;
    engine::Scene* scene = nullptr;
    GameManager* gm = nullptr;
    Player* player = nullptr;
    Opponent* opponent = nullptr;
};

TEST_F(MatchSceneTest, InstallsModulesAndLoadsTheMatchScene) {
    EXPECT_EQ(scene->name(), kMatchSceneName);
    EXPECT_NE(engine.module<engine::UiSystem>(), nullptr);
    EXPECT_NE(engine.module<engine::PhysicsModule>(), nullptr);
    EXPECT_NE(engine.module<engine::AudioSystem>(), nullptr);
    EXPECT_NE(engine.module<engine::RenderModule>(), nullptr);
    // The class-wide fields are registered for dumps and resets.
    EXPECT_TRUE(engine::ClassFields::instance().has("GameManager.playerScore"));
    EXPECT_TRUE(engine::ClassFields::instance().has("Player.hit_value"));
}

TEST_F(MatchSceneTest, NamedObjectsTheRulesLookFor) {
    for (const char* name :
         {"Ball", "Player", "Opponent", "GameManager", "playerScoreTxt", "opponentScoreTxt",
          "GamePointTextObject", "infoText", "gamePlayUI", "MainMenu", "cheeringAudio",
          "hitAudioSource", "cameraMain", "promoCamera", "camHanger", "power", "movement",
          "technic", "ShotTimeActivator"})
        EXPECT_NE(scene->find(name), nullptr) << name;
    EXPECT_EQ(scene->findAll("Ball").size(), 1u);
    EXPECT_EQ(scene->findAll("GameManager").size(), 1u);
    EXPECT_EQ(&player->gameObject(), scene->find("Player"));
    EXPECT_EQ(&opponent->gameObject(), scene->find("Opponent"));
}

TEST_F(MatchSceneTest, ControllerHoldsTheSceneObjects) {
    EXPECT_EQ(gm->ball.get(), scene->find("Ball"));
    EXPECT_EQ(gm->player.get(), &player->gameObject());
    EXPECT_EQ(gm->opponent.get(), &opponent->gameObject());
    EXPECT_EQ(&gm->playerScoreTxt->gameObject(), scene->find("playerScoreTxt"));
    EXPECT_EQ(&gm->opponentScoreTxt->gameObject(), scene->find("opponentScoreTxt"));
    EXPECT_EQ(gm->GamePointTextObject.get(), scene->find("GamePointTextObject"));
    EXPECT_FALSE(gm->GamePointTextObject->activeSelf());
    EXPECT_EQ(&gm->cheeringAudio->gameObject(), scene->find("cheeringAudio"));
    EXPECT_EQ(&gm->hitAudioSource->gameObject(), scene->find("hitAudioSource"));
    ASSERT_TRUE(gm->cheeringAudio->clip);
    ASSERT_TRUE(gm->hitAudioSource->clip);
    EXPECT_EQ(gm->cheeringAudio->clip->name(), "cheer");
    EXPECT_EQ(gm->hitAudioSource->clip->name(), "hit");
    EXPECT_EQ(gm->MainMenu.get(), scene->find("MainMenu"));
    EXPECT_EQ(gm->gamePlayUI.get(), scene->find("gamePlayUI"));
    EXPECT_EQ(gm->opponentSpeeds, config.opponentSpeeds);
    EXPECT_EQ(gm->allgameplayobjects.size(), 3u);
    for (engine::Slider* s : {gm->power.get(), gm->movement.get(), gm->technic.get()}) {
        ASSERT_NE(s, nullptr);
        EXPECT_FLOAT_EQ(s->value(), 50.0f);
        EXPECT_FLOAT_EQ(s->minValue, 50.0f);
        EXPECT_FLOAT_EQ(s->maxValue, 100.0f);
        // They are the shop's, so they show only with it.
        EXPECT_FALSE(s->gameObject().activeInHierarchy());
        const engine::GameObject* up = s->gameObject().parent();
        while (up && up != gm->store_panel.get()) up = up->parent();
        EXPECT_NE(up, nullptr) << s->gameObject().name();
    }
    // The match camera is the main one; the promotional camera waits hidden.
    EXPECT_EQ(engine::Camera::main(*scene), gm->cameraMain->getComponent<engine::Camera>());
    EXPECT_FALSE(gm->promoCamera->activeSelf());
    // The shot buttons reach the player's shot by name.
    for (const char* b : {"shootLeft", "shootStraight", "shootRight"})
        EXPECT_NE(scene->find(b), nullptr) << b;
}

TEST_F(MatchSceneTest, TargetPointsAndFactorTables) {
    ASSERT_EQ(player->forceLookAtDirections.size(), 15u);
    ASSERT_GE(opponent->forceLookAtDirections.size(), 6u);
    for (std::size_t i = 0; i < 15; ++i) {
        const Vec3 p = player->forceLookAtDirections[i]->transform().position();
        EXPECT_GT(p.z, 0.0f) << "player target " << i << " must lie on the opponent's half";
        EXPECT_NEAR(p.x, config.playerTargets[i].x, 1e-5f);
    }
    for (std::size_t j = 0; j < opponent->forceLookAtDirections.size(); ++j) {
        const GameObject& point = *opponent->forceLookAtDirections[j];
        EXPECT_LT(point.transform().position().z, 0.0f) << "opponent target " << j;
        const auto* table = point.getComponent<TargetForceArray>();
        ASSERT_NE(table, nullptr) << "opponent target " << j;
        ASSERT_GE(table->taregetForceArray.size(), 15u);
        EXPECT_EQ(table->taregetForceArray, config.opponentTargets[j].taregetForceArray);
    }
    EXPECT_EQ(player->otherPlayer.get(), opponent);
    EXPECT_EQ(opponent->otherPlayer.get(), player);
}

TEST_F(MatchSceneTest, LandingVolumesJudgeBothHalves) {
    const float halfL = config.court.length * 0.5f;
    const float halfW = config.court.width * 0.5f;
    struct Spot {
        const char* where;
        float x, z;
        bool isPlayerSide;
    };
    // In the lines a half counts against its own side; beyond a half's lines against the
    // side across the net, who hit it out.
    const Spot spots[] = {
        {"player's court, centre", 0.0f, -3.0f, true},
        {"player's court, back corner", halfW - 0.05f, -halfL + 0.05f, true},
        {"player's court, at the net", -1.0f, -0.05f, true},
        {"opponent's court, centre", 0.0f, 3.0f, false},
        {"opponent's court, back corner", -halfW + 0.05f, halfL - 0.05f, false},
        {"behind the player's back line", 0.0f, -halfL - 0.3f, false},
        {"beside the player's side line", halfW + 0.3f, -2.0f, false},
        {"behind the opponent's back line", 1.0f, halfL + 0.3f, true},
        {"beside the opponent's side line", -halfW - 0.3f, 4.0f, true},
    };
    for (const Spot& s : spots) {
        const FoulDetector* v = volumeAt(s.x, s.z);
        ASSERT_NE(v, nullptr) << s.where;
        EXPECT_EQ(v->isPlayerSide, s.isPlayerSide) << s.where;
        EXPECT_TRUE(v->gameObject().getComponent<engine::BoxCollider>()->isTrigger()) << s.where;
    }
    // The shuttle waiting on a serve spot is clear of every landing volume.
    const float top = config.floorHeight + config.landingThickness * 0.5f;
    EXPECT_GT(config.targetHeight - config.shuttle.radius, top);
}

TEST_F(MatchSceneTest, NetStandsAtRegulationHeights) {
    auto* physics = engine.module<engine::PhysicsModule>();
    // Straight down onto the net's top: 1.524 m at the centre, 1.55 m at the posts.
    struct Probe {
        float x;
        float height;
    };
    const float nearPost = config.net.postX - 0.01f;
    const Probe probes[] = {{0.0f, 1.524f},
                            {nearPost, 1.524f + 0.026f * nearPost / config.net.postX},
                            {-nearPost, 1.524f + 0.026f * nearPost / config.net.postX}};
    for (const Probe& p : probes) {
        auto hit =
            physics->raycast({p.x, config.floorHeight + 3.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, 10.0f);
        ASSERT_TRUE(hit) << "x " << p.x;
        EXPECT_NEAR(hit->point.y - config.floorHeight, p.height, 0.002f) << "x " << p.x;
        EXPECT_NE(hit->collider->gameObject().name().find("Net"), std::string::npos);
    }
    // Beside the net the ray meets the floor.
    auto floor =
        physics->raycast({0.0f, config.floorHeight + 3.0f, 1.0f}, {0.0f, -1.0f, 0.0f}, 10.0f);
    ASSERT_TRUE(floor);
    EXPECT_NEAR(floor->point.y, config.floorHeight, 1e-4f);
    EXPECT_FALSE(floor->collider->isTrigger());
}

TEST_F(MatchSceneTest, StrikersAtStrikerHeightStandOnTheFloor) {
    for (Badminton* b : {static_cast<Badminton*>(player), static_cast<Badminton*>(opponent)}) {
        SCOPED_TRACE(b->gameObject().name());
        EXPECT_FLOAT_EQ(b->transform().position().y, Badminton::kStrikerHeight);
        // The lowest point of the striker's body (a capsule: half-height = scale.y).
        const auto* body = b->gameObject().getComponentInChildren<engine::MeshRenderer>();
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->gameObject().name(), "body");
        const float feet = body->transform().position().y - body->transform().lossyScale().y;
        EXPECT_NEAR(feet, config.floorHeight, 1e-4f);
        // What the game tints is the body, and its animation runs the striker machine.
        const auto* anim = b->gameObject().getComponent<AnimationController>();
        ASSERT_NE(anim, nullptr);
        ASSERT_TRUE(anim->animator);
        EXPECT_TRUE(anim->animator->hasParameter("shotFromLeft"));
        // The rest spot does not ride along with the striker.
        ASSERT_TRUE(b->defaultPosition);
        EXPECT_EQ(b->defaultPosition->parent(), nullptr);
        ASSERT_TRUE(b->hitPoint);
        EXPECT_EQ(b->hitPoint->parent(), &b->gameObject());
    }
}

TEST_F(MatchSceneTest, ShuttleIsASolidLightBodyWithTrailAndFeathers) {
    GameObject& ball = *scene->find("Ball");
    const auto* body = ball.getComponent<engine::Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_FLOAT_EQ(body->mass(), config.shuttle.mass);
    EXPECT_FLOAT_EQ(body->drag(), config.shuttle.drag);
    const auto* sphere = ball.getComponent<engine::SphereCollider>();
    ASSERT_NE(sphere, nullptr);
    EXPECT_FALSE(sphere->isTrigger());
    EXPECT_FLOAT_EQ(sphere->radius(), config.shuttle.radius);
    EXPECT_EQ(ball.transform().lossyScale(), Vec3::one());
    EXPECT_NE(ball.findChild("feathers"), nullptr);
}

// The follow camera, settled behind the player on its serve spot, shows the whole court:
// both back corners on the far side, the near back line and both strikers.
TEST_F(MatchSceneTest, MatchCameraShowsTheCourtFromBehindThePlayer) {
    step(240);
    const auto* camera = gm->cameraMain->getComponent<engine::Camera>();
    const float halfL = config.court.length * 0.5f;
    const float halfW = config.court.width * 0.5f;
    const float y = config.floorHeight;
    const Vec3 points[] = {{-halfW, y, halfL},
                           {halfW, y, halfL},
                           {-halfW, y, -halfL},
                           {halfW, y, -halfL},
                           {0.0f, config.netTopAt(0.0f), 0.0f},
                           player->transform().position(),
                           opponent->transform().position()};
    for (const Vec3& p : points) {
        const Vec3 v = camera->worldToViewportPoint(p);
        EXPECT_GT(v.z, 0.0f) << p.x << ", " << p.y << ", " << p.z;
        EXPECT_GT(v.x, 0.0f) << p.x << ", " << p.y << ", " << p.z;
        EXPECT_LT(v.x, 1.0f) << p.x << ", " << p.y << ", " << p.z;
        EXPECT_GT(v.y, 0.0f) << p.x << ", " << p.y << ", " << p.z;
        EXPECT_LT(v.y, 1.0f) << p.x << ", " << p.y << ", " << p.z;
    }
    // Seen from behind the player, the court's +x (the player's right) is the screen's right.
    EXPECT_GT(camera->worldToViewportPoint({halfW, y, 0.0f}).x,
              camera->worldToViewportPoint({-halfW, y, 0.0f}).x);
}

// After a hand-over the player stands on its serve spot with the shuttle on the spot: it
// must lie in the shot window, or the player could never serve.
TEST_F(MatchSceneTest, PlayerServeSpotLiesInTheShotWindow) {
    const Vec3 spot = opponent->forceLookAtDirections[5]->transform().position();
    const GameObject& window = *scene->find("ShotTimeActivator");
    EXPECT_EQ(window.parent(), &player->gameObject());
    const auto* box = window.getComponent<engine::BoxCollider>();
    const Vec3 local = window.transform().inverseTransformPoint(spot) - box->center();
    const Vec3 half = box->size() * 0.5f;
    EXPECT_LT(std::abs(local.x), half.x);
    EXPECT_LT(std::abs(local.y), half.y);
    EXPECT_LT(std::abs(local.z), half.z);
}

// Shots nobody returns land on their points: the player's shots from several stand
// points, with every target reachable (power above 50), through the game's own shot.
TEST_F(MatchSceneTest, UnreturnedShotsLandOnTheirTargets) {
    opponent->gameObject().getComponent<engine::BoxCollider>()->setEnabled(false);
    const char* directions[] = {"right", "straight", "left"};
    int shots = 0;
    float worst = 0.0f;
    for (int j : {5, 0, 7, 11}) {
        for (int k = 0; k < 6; ++k) {
            gm->restart_button();
            step();
            // After the frame: the per-frame refresh writes the difficulty into the slider.
            gm->power->setValue(60.0f);
            // Stand on point j (as after running there) and hit at once.
            const Vec3 stand = opponent->forceLookAtDirections[static_cast<std::size_t>(j)]
                                   ->transform()
                                   .position();
            opponent->randomIndex = j;
            player->transform().setPosition({stand.x, Badminton::kStrikerHeight, stand.z});
            player->shoot(directions[k % 3]);
            ASSERT_FALSE(player->myTurn) << "the shot was refused";
            const int target = player->randomIndex;
            int frames = 0;
            while (!gm->isPaused && frames++ < 400) step();
            ASSERT_TRUE(gm->isPaused) << "no landing from " << j << " toward " << target;
            EXPECT_EQ(GameManager::playerScore, 1) << "from " << j << " toward " << target;
            const Vec3 at = scene->find("Ball")->transform().position();
            const Vec3 aim = player->forceLookAtDirections[static_cast<std::size_t>(target)]
                                 ->transform()
                                 .position();
            const float miss = std::hypot(at.x - aim.x, at.z - aim.z);
            EXPECT_LT(miss, 0.3f) << "from " << j << " toward " << target;
            worst = std::max(worst, miss);
            ++shots;
        }
    }
    EXPECT_EQ(shots, 24);
    RecordProperty("worstLandingMissMetres", std::to_string(worst));
}

}  // namespace
}  // namespace velmora::test
