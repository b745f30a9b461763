#pragma once
// The engine's log: every debug line of the game and the engine goes through here.
// A sink keeps the latest lines in order (tests and the headless runner read them back),
// a bounded window so that a long session's memory stays flat; lines may be echoed to
// stderr. Safe to call from any thread.

#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level = LogLevel::Info;
    std::string text;
};

// Collects the latest lines in memory. One sink is current for the process; the engine
// installs its own and tests may install a fresh one with ScopedLogSink.
class LogSink {
public:
    // How many lines a sink keeps: far more than a scripted scenario writes, and a few
    // hundred kilobytes at the most however long the game runs.
    static constexpr std::size_t kDefaultCapacity = 2000;

    explicit LogSink(std::size_t capacity = kDefaultCapacity);

    void write(LogLevel level, std::string_view text);
    // The kept lines, oldest first.
    std::vector<LogLine> lines() const;
    std::vector<std::string> texts() const;
    // True when any kept line contains `needle`.
    bool contains(std::string_view needle) const;
    // Lines written but no longer kept, since the start or the last clear().
    std::size_t dropped() const;
    std::size_t capacity() const { return capacity_; }
    void clear();
    // Echo each line to stderr as it arrives (off by default; the programs turn it on).
    void setEcho(bool echo);

private:
    mutable std::mutex mutex_;
    std::size_t capacity_ = kDefaultCapacity;
    std::deque<LogLine> lines_;
    std::size_t dropped_ = 0;
    bool echo_ = false;
};

// The sink that log calls reach now; never null.
LogSink& currentLogSink();

// Makes `sink` current for the lifetime of this object, then restores the previous one.
class ScopedLogSink {
public:
    explicit ScopedLogSink(LogSink& sink);
    ~ScopedLogSink();
    ScopedLogSink(const ScopedLogSink&) = delete;
    ScopedLogSink& operator=(const ScopedLogSink&) = delete;

private:
    LogSink* previous_ = nullptr;
};

void logInfo(std::string_view text);
void logWarning(std::string_view text);
void logError(std::string_view text);

}  // namespace velmora::engine
