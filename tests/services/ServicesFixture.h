#pragma once
// The whole game on an engine with the local test networks answering at once (latency 0):
// the match scene with its services controller (no boot), or the start-up scene with
// `boot`. Device memory and screen are set before the game is installed; frames are 1/60 s.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/GameManager.h"
#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/Log.h"
#include "platform/ads/AdsModule.h"
#include "scenes/Game.h"
#include "services/AdsManagerCode.h"

namespace velmora::test {

class ServicesFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void TearDown() override {
        engineHolder.reset();
        engine::ClassFields::instance().resetAll();
    }

    // Installs the game; `ads` on top of fill=1, latency=0.
    void install(int memoryMB, const std::string& ads = "", bool boot = false) {
        engine::ClassFields::instance().resetAll();
        engineHolder = std::make_unique<engine::Engine>();
        engine().device().memoryMB = memoryMB;
        GameOptions options;
        options.boot = boot;
        options.ads = engine::AdConfig::parse("fill=1,latency=0" + (ads.empty() ? "" : "," + ads));
        ASSERT_TRUE(installGame(engine(), options));
        ads_ = engine::adsOf(engine());
        ASSERT_NE(ads_, nullptr);
    }

    engine::Engine& engine() { return *engineHolder; }
    AdsManagerCode& controller() { return *AdsManagerCode::Instance; }
    GameManager& gm() { return *GameManager::instance; }
    engine::AdsModule& ads() { return *ads_; }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine().advance(kFrame);
    }

    engine::LogSink sink;
    engine::ScopedLogSink scoped{sink};
    std::unique_ptr<engine::Engine> engineHolder;
    engine::AdsModule* ads_ = nullptr;
};

}  // namespace velmora::test
