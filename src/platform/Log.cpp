// Log sink and the process-wide current sink.
#include "platform/Log.h"

#include <atomic>
#include <cstdio>  // Required for: std::fprintf

namespace velmora::engine {

namespace {
// Built on first use, so logging works even from another file's static initialisers.
LogSink& defaultSink() {
    static LogSink sink;
    return sink;
}
// Null means no sink is installed and currentLogSink() falls back to the default one.
std::atomic<LogSink*> gCurrent{nullptr};
}  // namespace

// At least 1, since write() with a capacity of 0 would pop from an empty deque.
LogSink::LogSink(std::size_t capacity) : capacity_(capacity > 0 ? capacity : 1) {}

void LogSink::write(LogLevel level, std::string_view text) {
    std::lock_guard lock(mutex_);
    // At capacity 3 holding a, b, c, writing d drops a and raises the dropped count by one.
    if (lines_.size() == capacity_) {
        lines_.pop_front();
        ++dropped_;
    }
    lines_.push_back({level, std::string(text)});
    if (echo_) {
        const char* tag = level == LogLevel::Error     ? "error: "
                          : level == LogLevel::Warning ? "warning: "
                                                       : "";
        // The view need not end in a null character, so its length is passed as the precision.
        std::fprintf(stderr, "%s%.*s\n", tag, static_cast<int>(text.size()), text.data());
    }
}

// Returns a copy, so the caller can read it without the lock while other threads write.
std::vector<LogLine> LogSink::lines() const {
    std::lock_guard lock(mutex_);
    return {lines_.begin(), lines_.end()};
}

std::vector<std::string> LogSink::texts() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    out.reserve(lines_.size());
    for (const auto& l : lines_) out.push_back(l.text);
    return out;
}

bool LogSink::contains(std::string_view needle) const {
    std::lock_guard lock(mutex_);
    for (const auto& l : lines_)
        if (l.text.find(needle) != std::string::npos) return true;
    return false;
}

std::size_t LogSink::dropped() const {
    std::lock_guard lock(mutex_);
    return dropped_;
}

void LogSink::clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
    dropped_ = 0;
}

void LogSink::setEcho(bool echo) {
    std::lock_guard lock(mutex_);
    echo_ = echo;
}

LogSink& currentLogSink() {
    LogSink* s = gCurrent.load();
    return s ? *s : defaultSink();
}

// Only pointers are kept: the sink must outlive this scope, and nested scopes must end in reverse
// order for each to restore the right one.
ScopedLogSink::ScopedLogSink(LogSink& sink) : previous_(gCurrent.exchange(&sink)) {}
ScopedLogSink::~ScopedLogSink() { gCurrent.store(previous_); }

void logInfo(std::string_view text) { currentLogSink().write(LogLevel::Info, text); }
void logWarning(std::string_view text) { currentLogSink().write(LogLevel::Warning, text); }
void logError(std::string_view text) { currentLogSink().write(LogLevel::Error, text); }

}  // namespace velmora::engine
