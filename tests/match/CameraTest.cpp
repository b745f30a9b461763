// The follow camera, the camera switch and the free-look controller.
#include <gtest/gtest.h>

#include <cmath>

#include "game/GameManager.h"
#include "match/CameraMove.h"
#include "match/MoveCamera.h"
#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/render/Camera.h"
#include "scenes/Registration.h"

namespace velmora {
namespace {

using engine::Vec3;

// Compares camera positions before and after engine frames. The follow tests wake a hidden camera,
// which stores an offset, and then check how far one frame brings it toward its goal. The switch
// test calls the manager directly and runs no frames. The free-look tests queue a press, let one
// frame record it, then move the pointer and hold it. Frame lengths vary on purpose, because
// orbiting goes by time while following, panning and zooming go by frame.
constexpr float kFrame = 1.0f / 60.0f;

void expectNear(Vec3 a, Vec3 b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

// Leaves the camera hidden after construction, so a test can still change fields before it calls
// wake().
struct CameraMoveTest : ::testing::Test {
    engine::Engine engine;
    engine::GameObject* pivot = nullptr;
    engine::GameObject* target = nullptr;
    engine::GameObject* camera = nullptr;
    CameraMove* follow = nullptr;

    CameraMoveTest() {
        registerGameClassFields();
        engine::ClassFields::instance().resetAll();
        auto& scene = engine.scene();
        pivot = &scene.createObject("camHanger");
        pivot->transform().setPosition({1, 2, 3});
        target = &scene.createObject("target");
        target->transform().setPosition({4, 3.06f, 8});
        camera = &scene.createObject("CameraMove");
        camera->transform().setPosition({5, 5, 5});
        // Any rotation other than identity would do: it makes it visible if following were to turn
        // the camera.
        camera->transform().setRotation(engine::Quat::euler(20, 180, 0));
        // Hidden while its fields are set, so it wakes with them in place.
        camera->setActive(false);
        follow = &camera->addComponent<CameraMove>();
        follow->camHanger = pivot;
        follow->target = target;
    }
    // The speed is written before activation, so the set-up that runs on waking already finds it.
    void wake(float speed) {
        follow->speed = speed;
        camera->setActive(true);
    }
};

TEST_F(CameraMoveTest, SetUpTakesThePivotPositionAsTheOffset) {
    wake(0.5f);
    EXPECT_EQ(CameraMove::cameraMoveScript, follow);
    expectNear(camera->transform().position(), {0, 0, 0.2f});
    // The offset is the pivot's world position itself, not its distance from the camera or the
    // target.
    expectNear(follow->dist, {1, 2, 3});
    engine::ClassFields::instance().resetAll();
    EXPECT_EQ(CameraMove::cameraMoveScript, nullptr);
}

// The speed is used as a fraction limited to 0 to 1, so 3 acts like 1 and lands on the goal, while
// -1 acts like 0 and stays put.
struct FollowCase {
    float speed;
    float fraction;  // of the way to the goal covered in one frame
};

TEST_F(CameraMoveTest, FollowCoversAFixedFractionPerFrame) {
    const FollowCase cases[] = {
        {1.0f, 1.0f}, {0.0f, 0.0f}, {0.25f, 0.25f}, {3.0f, 1.0f}, {-1.0f, 0.0f}};
    const engine::Quat turned = engine::Quat::euler(20, 180, 0);
    for (const FollowCase& c : cases) {
        SCOPED_TRACE(c.speed);
        camera->setActive(false);
        // The previous case left the pivot on the target. Putting it back keeps the offset at (1,
        // 2, 3), on which the goal below depends.
        pivot->transform().setPosition({1, 2, 3});
        camera->transform().setRotation(turned);
        wake(c.speed);
        const Vec3 start = camera->transform().position();
        const Vec3 goal = target->transform().position() - follow->dist;  // (3, 1.06, 5)
        engine.advance(kFrame);
        // The pivot jumps the whole way in one frame whatever the speed, even at 0; only the
        // camera is eased.
        expectNear(pivot->transform().position(), target->transform().position());
        // From a start of (0, 0, 0.2), speed 0.25 leads to (0.75, 0.265, 1.4).
        expectNear(camera->transform().position(), start + (goal - start) * c.fraction);
        // Per frame, not per second: a long frame covers the same fraction.
        const Vec3 second = camera->transform().position();
        engine.advance(0.2f);
        expectNear(camera->transform().position(), second + (goal - second) * c.fraction);
        EXPECT_EQ(camera->transform().rotation(), turned);
    }
}

TEST_F(CameraMoveTest, WithoutATargetThePivotStays) {
    follow->target = nullptr;
    wake(1.0f);
    // Moved after waking, so the stored offset is still (1, 2, 3).
    pivot->transform().setPosition({2, 0, 2});
    engine.advance(kFrame);
    expectNear(pivot->transform().position(), {2, 0, 2});
    // The goal is measured from the pivot, so the camera still follows it without a target, here
    // to (1, -2, -1).
    expectNear(camera->transform().position(), Vec3{2, 0, 2} - follow->dist);
}

TEST(CameraSwitch, SwapsAndTwiceRestores) {
    engine::Engine engine;
    registerGameClassFields();
    engine::ClassFields::instance().resetAll();
    auto& scene = engine.scene();
    auto& main = scene.createObject("cameraMain");
    auto& promo = scene.createObject("promoCamera");
    promo.setActive(false);
    auto& gmObject = scene.createObject("GameManager");
    gmObject.setActive(false);  // only the switch is under test
    auto& gm = gmObject.addComponent<GameManager>();
    gm.cameraMain = &main;
    gm.promoCamera = &promo;

    // The main camera's state alone decides: if it is active it is hidden and the promo camera
    // shown, otherwise the reverse. Mixed-up states therefore end with exactly one camera active
    // after a single call.
    gm.cameraSwitch();
    EXPECT_FALSE(main.activeSelf());
    EXPECT_TRUE(promo.activeSelf());
    gm.cameraSwitch();
    EXPECT_TRUE(main.activeSelf());
    EXPECT_FALSE(promo.activeSelf());
    // Both shown: the main camera is hidden; both hidden: the main camera comes back.
    promo.setActive(true);
    gm.cameraSwitch();
    EXPECT_FALSE(main.activeSelf());
    EXPECT_TRUE(promo.activeSelf());
    promo.setActive(false);
    gm.cameraSwitch();
    EXPECT_TRUE(main.activeSelf());
    EXPECT_FALSE(promo.activeSelf());
}

// Puts the camera 10 units from the centre and facing it, so an orbit must keep that distance.
struct MoveCameraTest : ::testing::Test {
    engine::Engine engine;
    engine::GameObject* centre = nullptr;
    engine::GameObject* cam = nullptr;
    engine::Camera* camera = nullptr;
    MoveCamera* look = nullptr;
    engine::Vec2 press{640, 360};

    MoveCameraTest() {
        registerGameClassFields();
        engine::ClassFields::instance().resetAll();
        centre = &engine.scene().createObject("targetobject");
        cam = &engine.scene().createObject("MoveCamera");
        cam->transform().setPosition({0, 0, -10});
        camera = &cam->addComponent<engine::Camera>();
        camera->isMain = true;
        look = &cam->addComponent<MoveCamera>();
        look->targetobject = centre;
    }
    // Presses `button` at `press`, then moves the pointer by `offsetPx` and holds it.
    void beginDrag(int button, engine::Vec2 offsetPx) {
        // The press needs a frame at the starting point, so that this point becomes the drag
        // origin. The move queued afterwards takes effect with the next frame, so the frames a
        // test then runs are exactly those with an offset.
        engine.input().queueMousePosition(press);
        engine.input().queueMouseButton(button, true);
        engine.advance(kFrame);
        engine.input().queueMousePosition(press + offsetPx);
    }
    void frames(int n, float dt = kFrame) {
        for (int i = 0; i < n; ++i) engine.advance(dt);
    }
};

TEST_F(MoveCameraTest, HeldOrbitTurnsAtARateSetByTheDragOffset) {
    const float ox = 0.25f;  // viewport units
    beginDrag(0, {ox * camera->pixelWidth(), 0});
    EXPECT_TRUE(look->isRotating);
    // The origin is kept in pixels and stays at the press point, which is why a pointer held still
    // goes on turning the camera.
    EXPECT_EQ(look->mouseOrigin, (Vec3{press.x, press.y, 0}));
    frames(30, 1.0f / 30);  // one second of held drag
    frames(60, 1.0f / 60);  // and another at a different frame rate
    // Orbit about the world up axis through the centre: 2 s x 0.25 x 4 degrees.
    const Vec3 p = cam->transform().position();
    EXPECT_NEAR(p.length(), 10.0f, 1e-3f);
    EXPECT_NEAR(p.y, 0.0f, 1e-3f);
    // Angle of the direction from the camera to the centre, 0 at the start. The total is 2
    // degrees, compared without its sign.
    const float turned = std::atan2(-p.x, -p.z) * engine::kRad2Deg;
    EXPECT_NEAR(std::abs(turned), 2.0f * ox * look->turnSpeed, 1e-2f);
    // The camera turns with the orbit.
    expectNear(cam->transform().forward(), (-p).normalized(), 1e-4f);

    engine.input().queueMouseButton(0, false);
    frames(1);
    EXPECT_FALSE(look->isRotating);
    // Taken after the release frame; from here on the position must stay exactly the same, with no
    // drift.
    const Vec3 released = cam->transform().position();
    frames(10);
    EXPECT_EQ(cam->transform().position(), released);
}

// Half a viewport for one second gives 0.5 x 4 = 2 degrees, which lifts or lowers the camera by
// about 0.35 at radius 10 while x stays 0.
TEST_F(MoveCameraTest, VerticalOrbitTurnsAboutTheCameraRightAxis) {
    const float oy = 0.5f;
    beginDrag(0, {0, oy * camera->pixelHeight()});
    frames(60);
    const Vec3 p = cam->transform().position();
    EXPECT_NEAR(p.x, 0.0f, 1e-3f);
    EXPECT_NEAR(p.length(), 10.0f, 1e-3f);
    EXPECT_NEAR(std::abs(std::asin(p.y / 10.0f)) * engine::kRad2Deg, oy * look->turnSpeed, 1e-2f);
}

TEST_F(MoveCameraTest, PanMovesAlongOwnAxesPerFrame) {
    // With the camera turned, its right axis differs from world x, so a pan along the world axes
    // would fail.
    cam->transform().setRotation(engine::Quat::angleAxis(90, {0, 1, 0}));  // right axis = world -z
    const Vec3 start = cam->transform().position();
    beginDrag(1, {0.1f * camera->pixelWidth(), 0.05f * camera->pixelHeight()});
    EXPECT_TRUE(look->isPanning);
    frames(5, 1.0f / 60);
    // These frames last three times as long, yet each must add the same step: ten equal steps in
    // all.
    frames(5, 1.0f / 20);  // frame time does not matter
    const Vec3 step = cam->transform().right() * (0.1f * look->panSpeed) +
                      cam->transform().up() * (0.05f * look->panSpeed);
    expectNear(cam->transform().position(), start + step * 10.0f, 1e-3f);
}

TEST_F(MoveCameraTest, ZoomMovesAlongForwardPerFrame) {
    const Vec3 start = cam->transform().position();
    // The sideways offset is there to be ignored. The downward one moves the camera back by 1.6,
    // from z = -10 to -11.6.
    beginDrag(2, {0.3f * camera->pixelWidth(), -0.1f * camera->pixelHeight()});
    EXPECT_TRUE(look->isZooming);
    frames(4);
    // Only the vertical offset zooms: 4 frames x -0.1 x 4 along forward (+z).
    expectNear(cam->transform().position(), start + Vec3{0, 0, 4 * -0.1f * look->zoomSpeed}, 1e-3f);
    engine.input().queueMouseButton(2, false);
    frames(2);
    EXPECT_FALSE(look->isZooming);
}

}  // namespace
}  // namespace velmora
