#pragma once
// One run of the game without a display: the log sink that collects every line, the
// engine with its seed, device memory and preference store, and the game installed on it
// when the game's set-up is built in (a bare engine otherwise, or when asked for one).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/Engine.h"
#include "platform/Log.h"

namespace velmora::headless {

struct SessionOptions {
    std::uint64_t seed = 1;
    std::optional<int> memoryMB;
    // The SQLite store file; empty: the user's data folder ($XDG_DATA_HOME).
    std::string prefsPath;
    // Install the game (modules, scenes, class-wide fields); false gives a bare engine.
    bool withGame = true;
};

class HeadlessSession {
public:
    explicit HeadlessSession(const SessionOptions& options);
    ~HeadlessSession();
    HeadlessSession(const HeadlessSession&) = delete;
    HeadlessSession& operator=(const HeadlessSession&) = delete;

    engine::Engine& engine() { return *engine_; }
    engine::LogSink& log() { return sink_; }
    // True when the game's set-up ran on this engine.
    bool gameInstalled() const { return gameInstalled_; }
    // Whether this build has the game's set-up at all.
    static bool gameAvailable();
    // The preference file in use (empty when the store lives in memory).
    const std::string& prefsPath() const { return prefsPath_; }

    // Runs one frame of 1/60 s real time.
    void frame() { engine_->advance(kFrameSeconds); }
    static constexpr float kFrameSeconds = 1.0f / 60.0f;

private:
    engine::LogSink sink_;
    engine::ScopedLogSink scopedSink_{sink_};
    std::unique_ptr<engine::Engine> engine_;
    std::string prefsPath_;
    bool gameInstalled_ = false;
};

}  // namespace velmora::headless
