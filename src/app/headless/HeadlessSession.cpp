/*
 * Builds the engine for one run and takes it down again. Preferences are attached and class-wide
 * fields reset before the game is installed, so installation starts with both in place. A failed
 * installation prints the logged errors and leaves gameInstalled_ false instead of throwing.
 */
#include "app/headless/HeadlessSession.h"

#include <iostream>

#include "platform/Fields.h"
#include "platform/prefs/SqlitePreferences.h"
#if __has_include("scenes/Game.h")
#include "scenes/Game.h"
#define VELMORA_HEADLESS_HAS_GAME 1
#endif

namespace velmora::headless {

HeadlessSession::HeadlessSession(const SessionOptions& options) {
    engine::Engine::Options engineOptions;
    engineOptions.seed = options.seed;
    if (options.memoryMB) engineOptions.device.memoryMB = *options.memoryMB;
    engine_ = std::make_unique<engine::Engine>(engineOptions);

    prefsPath_ =
        options.prefsPath.empty() ? engine::SqlitePreferences::defaultPath() : options.prefsPath;
    std::shared_ptr<engine::SqlitePreferences> prefs = engine::SqlitePreferences::open(prefsPath_);
    // From here an empty prefsPath_ means that nothing is saved to disk, even if a path was
    // requested.
    if (!prefs->writesToDisk()) prefsPath_.clear();
    engine_->setPreferences(std::move(prefs));

    // Class-wide fields are process-wide: every run starts from their start values.
    engine::ClassFields::instance().resetAll();
#ifdef VELMORA_HEADLESS_HAS_GAME
    if (options.withGame) {
        gameInstalled_ = installGame(*engine_, GameOptions{});
        if (!gameInstalled_)
            for (const engine::LogLine& line : sink_.lines())
                if (line.level == engine::LogLevel::Error)
                    std::cerr << "velmora-headless: " << line.text << "\n";
    }
#endif
}

HeadlessSession::~HeadlessSession() {
    // The engine goes first, so values its teardown may leave in the process-wide fields are
    // cleared too.
    engine_.reset();
    engine::ClassFields::instance().resetAll();
}

bool HeadlessSession::gameAvailable() {
#ifdef VELMORA_HEADLESS_HAS_GAME
    return true;
#else
    return false;
#endif
}

}  // namespace velmora::headless
