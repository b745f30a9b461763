#pragma once
// One run of the game without a display: the log sink that collects every line, the
// engine with its seed, device memory and preference store, and the game installed on it
// (or a bare engine, when asked for one).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/prefs/Preferences.h"

namespace velmora::headless {

class MatchRecord;

struct SessionOptions {
    std::uint64_t seed = 1;
    std::optional<int> memoryMB;
    // The SQLite store file; empty: the user's data folder ($XDG_DATA_HOME).
    std::string prefsPath;
    // Install the game (modules, scenes, class-wide fields); false gives a bare engine.
    bool withGame = true;
    // Echo log lines to stderr from the start.
    bool echoLog = false;
    // Start at the start-up scene (splash, then the match scene after 4 s) instead of the
    // match scene at frame 0.
    bool boot = false;
    // The local test networks' settings ("fill=1,latency=0"), on top of the runner's
    // default, which fills nothing.
    std::string ads;
    // The screen and platform the game sees (0 and empty: the engine's own), as a record
    // made on another front end says.
    int screenWidth = 0;
    int screenHeight = 0;
    std::string platform;
    // A store in memory, filled with these values before the game starts (a replay starts
    // from what the recorded run found); `prefsPath` is not used then.
    bool memoryStore = false;
    std::vector<std::pair<std::string, engine::PrefValue>> initialPrefs;
    // Keeps the run's record here: the header from these options and the store before the
    // game starts, then every input queued, every frame of another length and every screen
    // change, across restarts. Must outlive the session.
    MatchRecord* record = nullptr;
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
    // The preference file in use (empty when the store lives in memory).
    const std::string& prefsPath() const { return prefsPath_; }

    // Runs one frame of 1/60 s real time; none once the game has asked to quit (the
    // program ends at the end of the frame that asked).
    void frame() { advance(kFrameSeconds); }
    // Runs one frame of `seconds` real time (a window's frames vary), kept in the record.
    void advance(float seconds);
    // The record being kept (null when none is).
    MatchRecord* record() const { return options_.record; }
    // Writes the record, ending at the current frame; false with `error` when it cannot.
    bool saveRecord(const std::string& path, std::string& error);
    static constexpr float kFrameSeconds = 1.0f / 60.0f;
    // The analytics events file, in the preference file's folder.
    static constexpr const char* kEventsFileName = "analytics-events.jsonl";
    // The game asked to end the program.
    bool quitRequested() const { return engine_->quitRequested(); }

    // Ends this run and starts the program again: a new engine from frame 0 with the same
    // options, class-wide fields back at their start values, the preference file opened
    // again (an in-memory store is kept), the game installed anew. Log lines are kept.
    void restart();
    // Called with each engine a restart makes, before the game is installed on it: a front
    // end adds its own modules (drawing, sound) here as it did on the first engine.
    void setRestartSetup(std::function<void(engine::Engine&)> setup) {
        restartSetup_ = std::move(setup);
    }

private:
    void startRun();
    // The record's start: its header and the listener that keeps the input.
    void startRecording();

    SessionOptions options_;
    engine::LogSink sink_;
    engine::ScopedLogSink scopedSink_{sink_};
    std::unique_ptr<engine::Engine> engine_;
    std::string prefsPath_;
    // The store when it lives in memory (no file), kept across a restart.
    std::shared_ptr<engine::Preferences> memoryPrefs_;
    std::function<void(engine::Engine&)> restartSetup_;
    bool gameInstalled_ = false;
    bool firstRun_ = true;
    // The screen the record last noted, to note each change.
    int recordedWidth_ = 0;
    int recordedHeight_ = 0;
    std::string recordedPlatform_;
};

}  // namespace velmora::headless
