// Renderer materials (shared versus per-renderer copies), line points in local space,
// and how lights meet the quality settings and the fog.
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderModule.h"

namespace velmora::engine {
namespace {

// Builds small scenes in an Engine and checks the state that rendering reads, without drawing a
// frame. The material test follows one shared material through two renderers, a private copy and
// an instantiated object. The line test reads interpolated colours, widths and world positions,
// and the light test passes one QualitySettings, changed step by step, to the light choice and the
// shadow check before trying fog alone.
TEST(RenderMaterial, SharedUntilARendererTakesItsOwn) {
    Engine engine;
    auto uniform = std::make_shared<Material>("Player_Material");
    GameObject& a = engine.scene().createObject("Player");
    GameObject& b = engine.scene().createObject("Opponent");
    auto& ra = a.addComponent<MeshRenderer>(PrimitiveType::Capsule, uniform);
    auto& rb = b.addComponent<MeshRenderer>(PrimitiveType::Capsule, uniform);
    EXPECT_EQ(ra.mesh, Mesh::primitive(PrimitiveType::Capsule));

    uniform->mainTexture = std::make_shared<Texture>("uniform_3", 4, 4);
    EXPECT_EQ(rb.sharedMaterial()->mainTexture, uniform->mainTexture)
        << "a shared change shows on both";

    // The first call to material() gives rb a copy, so the red written through it must not reach
    // uniform, which ra still uses. The texture pointer is copied, so both materials refer to one
    // texture.
    Material& own = rb.material();
    own.color = Color::red();
    EXPECT_EQ(&rb.material(), &own) << "later calls return the same copy";
    EXPECT_EQ(uniform->color, Color::white());
    EXPECT_EQ(own.mainTexture, uniform->mainTexture) << "the copy starts as the shared one";

    GameObject& c = engine.scene().instantiate(b, {}, {});
    auto* rc = c.getComponent<MeshRenderer>();
    ASSERT_NE(rc, nullptr);
    EXPECT_NE(rc->sharedMaterial(), rb.sharedMaterial())
        << "a copy gets its own copy of an own material";
    EXPECT_EQ(rc->sharedMaterial()->color, Color::red());

    EXPECT_TRUE(ra.isVisible());
    a.setActive(false);
    EXPECT_FALSE(ra.isVisible());
}

TEST(RenderLine, PointsInLocalSpaceFollowTheObjectAndFade) {
    Engine engine;
    GameObject& o = engine.scene().createObject("PlayerFire");
    o.transform().setPosition({10, 0, 0});
    auto& line = o.addComponent<LineRenderer>();
    line.setPositions({{0, 0, 0}, {0, 2, 0}});
    line.startColor = {1, 0, 0, 1};
    line.endColor = {1, 0, 0, 0};
    line.startWidth = 0.2f;
    line.endWidth = 0.0f;
    EXPECT_EQ(line.worldPositions()[1], (Vec3{0, 2, 0}));
    line.useWorldSpace = false;
    EXPECT_EQ(line.worldPositions()[1], (Vec3{10, 2, 0}));
    EXPECT_FLOAT_EQ(line.colorAt(0.5f).a, 0.5f);
    // A quarter of the way from 0.2 to 0 is 0.2 - 0.25 * 0.2 = 0.15.
    EXPECT_FLOAT_EQ(line.widthAt(0.25f), 0.15f);
    // Index 5 is past the two points: the call is ignored and does not grow the line.
    line.setPosition(5, {1, 1, 1});
    EXPECT_EQ(line.positionCount(), 2);
}

TEST(RenderLights, PixelLightsShadowsAndFog) {
    Engine engine;
    auto addLight = [&](LightType type, float intensity) -> Light& {
        Light& l = engine.scene().createObject("Light").addComponent<Light>(type);
        l.intensity = intensity;
        l.shadows = true;
        return l;
    };
    Light& weakPoint = addLight(LightType::Point, 1.0f);
    Light& sun = addLight(LightType::Directional, 0.5f);
    Light& strongPoint = addLight(LightType::Point, 2.0f);
    (void)weakPoint;

    QualitySettings q;
    q.pixelLightCount = 2;
    // Two places for three lights: the directional one gets in despite the lowest intensity, 0.5,
    // and the point light of 2.0 beats the one of 1.0.
    EXPECT_EQ(RenderModule::pixelLights(engine.scene(), q),
              (std::vector<Light*>{&sun, &strongPoint}));
    q.pixelLightCount = 0;  // the low-memory tiers
    EXPECT_TRUE(RenderModule::pixelLights(engine.scene(), q).empty());

    // The pixel light count is still 0 here, so it does not decide shadow casting.
    EXPECT_TRUE(sun.castsShadows(q));
    q.shadows = false;
    EXPECT_FALSE(sun.castsShadows(q));

    RenderSettings fog;
    EXPECT_FLOAT_EQ(fog.fogVisibility(1000.0f), 1.0f) << "no fog";
    fog.fog = true;
    fog.fogStart = 10.0f;
    fog.fogEnd = 30.0f;
    EXPECT_FLOAT_EQ(fog.fogVisibility(5.0f), 1.0f);
    // Visibility is (30 - 20) / (30 - 10) = 0.5; distances 5 and 40 would give 1.25 and -0.5,
    // hence the clamped 1 and 0.
    EXPECT_FLOAT_EQ(fog.fogVisibility(20.0f), 0.5f);
    EXPECT_FLOAT_EQ(fog.fogVisibility(40.0f), 0.0f);
}

}  // namespace
}  // namespace velmora::engine
