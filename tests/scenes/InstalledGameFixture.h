#pragma once
// The whole game installed on a fresh engine and run for its first frame (the controller's
// start): the match scene with every screen built, for the tests of the scene's screens.
#include <gtest/gtest.h>

#include "game/GameManager.h"
#include "platform/Engine.h"
#include "platform/Fields.h"
#include "scenes/Game.h"

namespace velmora::test {

class InstalledGame : public ::testing::Test {
protected:
    static constexpr float kFrameSeconds = 1.0f / 60.0f;

    void SetUp() override {
        engine::ClassFields::instance().resetAll();
        ASSERT_TRUE(installGame(engine));
        gm = engine.scene().findComponent<GameManager>();
        ASSERT_NE(gm, nullptr);
        engine.advance(kFrameSeconds);
    }
    void TearDown() override { engine::ClassFields::instance().resetAll(); }

    engine::Engine engine;
    GameManager* gm = nullptr;
};

}  // namespace velmora::test
