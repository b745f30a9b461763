// Camera maths on an 800 x 600 screen with a 90 degree vertical field of view (so the
// half-height of the view at distance d is d), and the choice of the main camera.
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/render/Camera.h"

namespace velmora::engine {
namespace {

// The size fixes the default aspect at 4/3, which the expected pixel values below depend on.
Engine::Options screen800x600() {
    Engine::Options o;
    o.device.screenWidth = 800;
    o.device.screenHeight = 600;
    return o;
}

// One check per axis, so a failure shows which coordinate is off; what names the pose.
void expectVec(Vec3 expected, Vec3 actual, const char* what) {
    EXPECT_NEAR(expected.x, actual.x, 1e-3f) << what;
    EXPECT_NEAR(expected.y, actual.y, 1e-3f) << what;
    EXPECT_NEAR(expected.z, actual.z, 1e-3f) << what;
}

class RenderCamera : public ::testing::Test {
protected:
    RenderCamera() : engine(screen800x600()) {
        GameObject& o = engine.scene().createObject("Camera");
        // Points to a component that lives in the engine's scene, so it is usable only as long as
        // engine is.
        cam = &o.addComponent<Camera>();
        cam->fieldOfView = 90.0f;
    }
    // Sets the full pose, so nothing is left over from the case before.
    void place(Vec3 position, Quat rotation) {
        cam->transform().setPosition(position);
        cam->transform().setRotation(rotation);
    }

    Engine engine;
    Camera* cam = nullptr;
};

TEST_F(RenderCamera, WorldToScreenForKnownPoses) {
    struct Case {
        Vec3 camPos;
        Quat camRot;
        Vec3 world;
        Vec3 screen;
        const char* what;
    };
    const Quat lookX = Quat::angleAxis(90.0f, Vec3::up());  // forward +x, right -z
    // The third screen value is the distance along the view direction, 10 here. At that distance
    // the view is 10 high and 13.33 wide from its centre, so (-13.33, -10) is the corner (0, 0).
    // For the turned camera, 5 towards -z is 0.375 of the half-width: 400 + 150 = 550; 5 up is
    // half the half-height: 300 + 150 = 450.
    const Case cases[] = {
        {{0, 0, -10}, {}, {0, 0, 0}, {400, 300, 10}, "straight ahead: centre"},
        // x: 5 / (10 * 4/3) = 0.375 of the half-width right; y: 2.5 / 10 = 0.25 up.
        {{0, 0, -10}, {}, {5, 2.5f, 0}, {550, 375, 10}, "up and right"},
        {{0, 0, -10}, {}, {-40.0f / 3.0f, -10, 0}, {0, 0, 10}, "bottom-left corner"},
        {{0, 0, 0}, lookX, {10, 0, -5}, {550, 300, 10}, "turned camera: -z is right"},
        {{0, 0, 0}, lookX, {10, 5, 0}, {400, 450, 10}, "turned camera: up"},
    };
    for (const Case& c : cases) {
        place(c.camPos, c.camRot);
        expectVec(c.screen, cam->worldToScreenPoint(c.world), c.what);
        // Viewport values are the pixels divided by the screen size; the distance stays in world
        // units.
        expectVec({c.screen.x / 800, c.screen.y / 600, c.screen.z},
                  cam->worldToViewportPoint(c.world), c.what);
    }
}

TEST_F(RenderCamera, ScreenViewportAndRays) {
    // A shifted and tilted pose, so that swapped axes or a missing rotation would not cancel out.
    place({1, 2, 3}, Quat::euler(10, 30, 0));
    expectVec({0.5f, 0.25f, 7}, cam->screenToViewportPoint({400, 150, 7}), "screen to viewport");
    expectVec({200, 450, 7}, cam->viewportToScreenPoint({0.25f, 0.75f, 7}), "viewport to screen");

    const Vec3 p{4, 1, 12};
    expectVec(p, cam->viewportToWorldPoint(cam->worldToViewportPoint(p)), "viewport round trip");

    // A ray through a point's screen position passes through the point.
    const Ray r = cam->screenPointToRay(cam->worldToScreenPoint(p));
    EXPECT_NEAR(r.direction.length(), 1.0f, 1e-5f);
    // With a unit direction, the length of this cross product is the distance from the point to
    // the ray's line, which is why the length is checked first. The dot product then rules out a
    // ray pointing the opposite way.
    EXPECT_NEAR(cross(p - r.origin, r.direction).length(), 0.0f, 1e-3f);
    EXPECT_GT(dot(p - r.origin, r.direction), 0.0f);

    const Ray centre = cam->viewportPointToRay({0.5f, 0.5f, 0});
    expectVec(cam->transform().forward(), centre.direction, "centre ray looks forward");
    expectVec(cam->transform().position() + cam->transform().forward() * cam->nearClip,
              centre.origin, "ray starts on the near plane");
}

TEST_F(RenderCamera, FixedAspectWidensTheView) {
    place({0, 0, -10}, {});
    // The set value replaces the 4/3 of the screen: the point lands at 512.5 instead of 550.
    cam->setAspect(16.0f / 9.0f);
    // x: 5 / (10 * 16/9) = 0.28125 of the half-width.
    EXPECT_NEAR(cam->worldToScreenPoint({5, 0, 0}).x, 400 + 400 * 0.28125f, 1e-3f);
    cam->resetAspect();
    EXPECT_NEAR(cam->aspect(), 800.0f / 600.0f, 1e-6f);
}

TEST_F(RenderCamera, MainCameraAndDrawOrder) {
    // The fixture's camera exists but has isMain unset, and it is not used as a fallback.
    EXPECT_EQ(Camera::main(engine.scene()), nullptr) << "no camera is marked main";
    GameObject& promoObj = engine.scene().createObject("PromoCamera");
    Camera& promo = promoObj.addComponent<Camera>();
    cam->isMain = true;
    promo.isMain = true;
    cam->depth = 1;
    promo.depth = -1;
    EXPECT_EQ(Camera::main(engine.scene()), cam) << "first in creation order";
    // The lower depth comes first, against creation order: -1 before 1.
    EXPECT_EQ(Camera::drawOrder(engine.scene()), (std::vector<Camera*>{&promo, cam}));

    // One camera is hidden through its object and the other through the component; either way it
    // drops out of both queries.
    cam->gameObject().setActive(false);
    EXPECT_EQ(Camera::main(engine.scene()), &promo) << "the hidden one no longer counts";
    promo.setEnabled(false);
    EXPECT_EQ(Camera::main(engine.scene()), nullptr);
    EXPECT_TRUE(Camera::drawOrder(engine.scene()).empty());
}

}  // namespace
}  // namespace velmora::engine
