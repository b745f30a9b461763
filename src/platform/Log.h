#pragma once
// The engine's log: every debug line of the game and the engine goes through here.
// A sink collects lines in order (tests and the headless runner read them back);
// lines may be echoed to stderr. Safe to call from any thread.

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

// Collects lines in memory. One sink is current for the process; the engine installs
// its own and tests may install a fresh one with ScopedLogSink.
class LogSink {
public:
    void write(LogLevel level, std::string_view text);
    std::vector<LogLine> lines() const;
    std::vector<std::string> texts() const;
    // True when any line contains `needle`.
    bool contains(std::string_view needle) const;
    void clear();
    // Echo each line to stderr as it arrives (off by default; the programs turn it on).
    void setEcho(bool echo);

private:
    mutable std::mutex mutex_;
    std::vector<LogLine> lines_;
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
