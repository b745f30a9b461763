#include "runner/HeadlessSession.h"

#include <filesystem>
#include <iostream>

#include "platform/Fields.h"
#include "platform/ads/AdsModule.h"
#include "platform/prefs/SqlitePreferences.h"
#include "scenes/Game.h"

namespace velmora::headless {

HeadlessSession::HeadlessSession(const SessionOptions& options) : options_(options) {
    sink_.setEcho(options.echoLog);
    prefsPath_ =
        options.prefsPath.empty() ? engine::SqlitePreferences::defaultPath() : options.prefsPath;
    startRun();
}

void HeadlessSession::restart() {
    engine::logInfo("headless: the program starts again");
    engine_.reset();  // closes the store file before it is opened again
    startRun();
}

void HeadlessSession::startRun() {
    engine::Engine::Options engineOptions;
    engineOptions.seed = options_.seed;
    if (options_.memoryMB) engineOptions.device.memoryMB = *options_.memoryMB;
    engine_ = std::make_unique<engine::Engine>(engineOptions);

    if (memoryPrefs_) {
        engine_->setPreferences(memoryPrefs_);
    } else {
        std::shared_ptr<engine::SqlitePreferences> prefs =
            engine::SqlitePreferences::open(prefsPath_);
        if (!prefs->writesToDisk()) {
            prefsPath_.clear();
            memoryPrefs_ = prefs;
        }
        engine_->setPreferences(std::move(prefs));
    }

    // Class-wide fields are process-wide: every run starts from their start values.
    engine::ClassFields::instance().resetAll();
    gameInstalled_ = false;
    if (restartSetup_) restartSetup_(*engine_);
    if (options_.withGame) {
        GameOptions game;
        game.boot = options_.boot;
        game.ads = engine::AdConfig::parse(options_.ads, GameOptions::quietAds());
        gameInstalled_ = installGame(*engine_, game);
        // Analytics events are kept beside the preference file; none for an in-memory store.
        if (engine::AdsModule* ads = engine::adsOf(*engine_); ads && !prefsPath_.empty())
            ads->localAnalytics().setEventsFile(
                (std::filesystem::path(prefsPath_).parent_path() / kEventsFileName).string());
        if (!gameInstalled_)
            for (const engine::LogLine& line : sink_.lines())
                if (line.level == engine::LogLevel::Error)
                    std::cerr << "velmora-headless: " << line.text << "\n";
    }
}

HeadlessSession::~HeadlessSession() {
    engine_.reset();
    engine::ClassFields::instance().resetAll();
}

}  // namespace velmora::headless
