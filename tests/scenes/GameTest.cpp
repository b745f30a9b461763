// The game's set-up on an engine: modules a front end already added are kept, and a bad
// court file stops the match scene with one clear line instead of a broken court.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/Log.h"
#include "platform/audio/AudioSystem.h"
#include "platform/render/RenderModule.h"
#include "platform/render/Texture.h"
#include "platform/render/TextureRegistry.h"
#include "scenes/CourtConfig.h"
#include "scenes/Game.h"
#include "scenes/MatchScene.h"

namespace velmora::test {
namespace {

class GameSetup : public ::testing::Test {
protected:
    void SetUp() override { engine::ClassFields::instance().resetAll(); }
    void TearDown() override { engine::ClassFields::instance().resetAll(); }
};

TEST_F(GameSetup, KeepsModulesAFrontEndAdded) {
    engine::Engine engine;
    auto& audio = engine.addModule<engine::AudioSystem>();
    GameOptions options;
    options.loadMatchScene = false;
    ASSERT_TRUE(installGame(engine, options));
    EXPECT_EQ(engine.module<engine::AudioSystem>(), &audio);
    EXPECT_TRUE(engine.hasScene(kMatchSceneName));
    EXPECT_NE(engine.scene().name(), kMatchSceneName);
}

// The screens' painted pictures wait until something reads them, so set-up does not pay
// for pictures a run may never draw; what a reader then sees is the picture itself.
TEST_F(GameSetup, PaintedPicturesArePaintedWhenFirstReadAndShowTheirPicture) {
    engine::Engine engine;
    ASSERT_TRUE(installGame(engine));
    const engine::RenderModule* render = engine::renderOf(engine);
    ASSERT_NE(render, nullptr);
    struct Probe {
        const char* texture;
        int x, y;  // a pixel near the middle
        engine::Color expected;
    };
    const Probe probes[] = {
        {"promo_game_0", 96, 64, engine::Color::white()},     // the court's net
        {"promo_game_1", 96, 64, engine::Color::white()},     // the ball
        {"promo_game_3", 96, 64, {1.0f, 0.85f, 0.3f, 1.0f}},  // the gem's lit half
        {"promo_game_4", 96, 64, engine::Color::white()},     // the target's bull
        {"hint.hand", 36, 80, {1.0f, 0.87f, 0.74f, 1.0f}},    // the index finger
        {"hint.arrow.up", 48, 48, engine::Color::white()},    // the arrow's shaft
    };
    for (const Probe& p : probes) {
        SCOPED_TRACE(p.texture);
        const std::shared_ptr<engine::Texture> t = render->textures().texture(p.texture);
        ASSERT_NE(t, nullptr);
        EXPECT_FALSE(t->pixelsMade());
        const engine::Color c = t->pixel(p.x, p.y);
        EXPECT_TRUE(t->pixelsMade());
        EXPECT_NEAR(c.r, p.expected.r, 1.0f / 255.0f);
        EXPECT_NEAR(c.g, p.expected.g, 1.0f / 255.0f);
        EXPECT_NEAR(c.b, p.expected.b, 1.0f / 255.0f);
        EXPECT_NEAR(c.a, p.expected.a, 1.0f / 255.0f);
    }
}

TEST_F(GameSetup, BadCourtFileIsReportedAndNoMatchSceneIsBuilt) {
    const std::string path =
        (std::filesystem::temp_directory_path() / "velmora-bad-court.json").string();
    std::ofstream(path) << "{ \"floorHeight\": \"low\" }";
    engine::LogSink sink;
    engine::ScopedLogSink scoped(sink);
    engine::Engine engine;
    GameOptions options;
    options.courtFile = path;
    EXPECT_FALSE(installGame(engine, options));
    EXPECT_FALSE(engine.hasScene(kMatchSceneName));
    EXPECT_TRUE(sink.contains(path + ": floorHeight:")) << "the line names the file and the field";
    std::filesystem::remove(path);
}

TEST_F(GameSetup, AssetFolderOverride) {
    EXPECT_EQ(courtConfigPath("/somewhere/assets"), "/somewhere/assets/court.json");
    EXPECT_EQ(courtConfigPath(), defaultAssetDir() + "/court.json");
}

}  // namespace
}  // namespace velmora::test
