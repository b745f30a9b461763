/*
 * Builds an engine from the session options, gives it a preference store and, when asked, the
 * game, and can tear that down and build it again. The constructor and restart both go through
 * startRun, which sets up the store first, then the class-wide fields, the recording, the restart
 * hook and last the game. A frame run through advance first notes a changed screen or an unusual
 * length in the record, while a listener on the engine's input adds queued input by itself. The
 * log sink, the record and a store in memory outlive each engine.
 */
#include "runner/HeadlessSession.h"

#include <filesystem>
#include <iostream>

#include "platform/Fields.h"
#include "platform/ads/AdsModule.h"
#include "platform/prefs/SqlitePreferences.h"
#include "runner/MatchRecord.h"
#include "runner/StateHash.h"
#include "scenes/CourtConfig.h"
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
    if (options_.screenWidth > 0) engineOptions.device.screenWidth = options_.screenWidth;
    if (options_.screenHeight > 0) engineOptions.device.screenHeight = options_.screenHeight;
    if (!options_.platform.empty()) engineOptions.device.platform = options_.platform;
    engine_ = std::make_unique<engine::Engine>(engineOptions);

    // Filled on the first run only: after a restart memoryPrefs_ is already set, so what the game
    // stored is kept and initialPrefs is not applied again.
    if (options_.memoryStore && !memoryPrefs_) {
        prefsPath_.clear();
        memoryPrefs_ = engine::SqlitePreferences::open("");
        for (const auto& [key, value] : options_.initialPrefs) {
            if (const int* i = std::get_if<int>(&value))
                memoryPrefs_->setInt(key, *i);
            else if (const float* f = std::get_if<float>(&value))
                memoryPrefs_->setFloat(key, *f);
            else
                memoryPrefs_->setString(key, std::get<std::string>(value));
        }
    }
    if (memoryPrefs_) {
        engine_->setPreferences(memoryPrefs_);
    } else {
        std::shared_ptr<engine::SqlitePreferences> prefs =
            engine::SqlitePreferences::open(prefsPath_);
        // A store that does not write to disk is held in memoryPrefs_, so a restart takes it up
        // again instead of opening another, and the cleared path says that no file is in use.
        if (!prefs->writesToDisk()) {
            prefsPath_.clear();
            memoryPrefs_ = prefs;
        }
        engine_->setPreferences(std::move(prefs));
    }

    // Class-wide fields are process-wide: every run starts from their start values.
    engine::ClassFields::instance().resetAll();
    gameInstalled_ = false;
    // Must come before the game is installed: the header's snapshot then holds the preferences as
    // the run found them, and input queued during the set-up is caught too.
    if (options_.record) startRecording();
    // Cleared only after startRecording, which fills the header while this is still true.
    firstRun_ = false;
    // Empty during the first run, since that happens inside the constructor, before a caller can
    // set the hook.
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

void HeadlessSession::startRecording() {
    MatchRecord& record = *options_.record;
    const engine::DeviceInfo& device = engine_->device();
    // A restart keeps the first run's header and the last noted screen, so advance notes a change
    // if the new engine starts at another size.
    if (firstRun_) {
        record.seed = options_.seed;
        record.tuning = StateHash::hex(StateHash::tuningHash(defaultAssetDir()));
        record.memoryMB = device.memoryMB;
        record.screenWidth = device.screenWidth;
        record.screenHeight = device.screenHeight;
        record.platform = device.platform;
        record.boot = options_.boot;
        record.ads = options_.ads;
        record.prefs = engine_->prefs().snapshot();
        recordedWidth_ = device.screenWidth;
        recordedHeight_ = device.screenHeight;
        recordedPlatform_ = device.platform;
    }
    // Each run's engine needs its own listener; it stamps an input with the frame count at the
    // moment of queuing.
    engine::Engine* engine = engine_.get();
    engine->input().setQueueListener([&record, engine](const engine::Input::Queued& queued) {
        record.addInput(engine->time().frameCount, queued);
    });
}

void HeadlessSession::advance(float seconds) {
    if (engine_->quitRequested()) return;
    if (MatchRecord* record = options_.record) {
        const engine::DeviceInfo& device = engine_->device();
        const std::int64_t frame = engine_->time().frameCount;
        if (device.screenWidth != recordedWidth_ || device.screenHeight != recordedHeight_ ||
            device.platform != recordedPlatform_) {
            recordedWidth_ = device.screenWidth;
            recordedHeight_ = device.screenHeight;
            recordedPlatform_ = device.platform;
            record->addScreen(frame, recordedWidth_, recordedHeight_, recordedPlatform_);
        }
        // An exact comparison, so a run made only of kFrameSeconds frames records no steps.
        if (seconds != kFrameSeconds) record->addStep(frame, seconds);
    }
    engine_->advance(seconds);
}

bool HeadlessSession::saveRecord(const std::string& path, std::string& error) {
    if (!options_.record) {
        error = "no record is being kept";
        return false;
    }
    // Set anew on each call, so a run can be saved, continued and saved again.
    options_.record->endFrame = engine_->time().frameCount;
    return options_.record->save(path, error);
}

HeadlessSession::~HeadlessSession() {
    // Done by hand because the engine has to be gone before the fields are reset; the member's own
    // destruction would come after this body.
    engine_.reset();
    engine::ClassFields::instance().resetAll();
}

}  // namespace velmora::headless
