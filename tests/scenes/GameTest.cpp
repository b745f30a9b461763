// The game's set-up on an engine: modules a front end already added are kept, and a bad
// court file stops the match scene with one clear line instead of a broken court.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/Log.h"
#include "platform/audio/AudioSystem.h"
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
