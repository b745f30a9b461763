#pragma once
// Programmer-error checks: an invariant of the code itself that a caller broke (a stale
// handle, a frame run from inside a frame), never bad data or a failed service, which log
// and carry on. VELMORA_ASSERT(condition, "what must hold") calls the current handler when
// the condition is false and yields the condition, so release builds fail softly:
//
//     if (!VELMORA_ASSERT(contains(id), "destroyBody: a live body handle")) return;
//
// The default handler writes an error line naming the place to the log, then aborts in
// debug and test builds (NDEBUG unset), so the fault is caught where it happens; in a
// release build it returns and the caller's fallback runs. Tests may install their own.
namespace velmora::engine {

// Called with the failed condition's text, the message, and the place in the source.
using AssertHandler = void (*)(const char* condition, const char* message, const char* file,
                               int line);

// The handler that logs, then aborts unless NDEBUG is set.
void defaultAssertHandler(const char* condition, const char* message, const char* file, int line);

// Installs `handler` (nullptr restores the default); returns the one it replaces.
AssertHandler setAssertHandler(AssertHandler handler);

// Installs a handler for the lifetime of this object (tests), then restores the previous.
class ScopedAssertHandler {
public:
    explicit ScopedAssertHandler(AssertHandler handler) : previous_(setAssertHandler(handler)) {}
    ~ScopedAssertHandler() { setAssertHandler(previous_); }
    ScopedAssertHandler(const ScopedAssertHandler&) = delete;
    ScopedAssertHandler& operator=(const ScopedAssertHandler&) = delete;

private:
    AssertHandler previous_ = nullptr;
};

// Runs the current handler. Use VELMORA_ASSERT rather than calling this directly.
void assertFailed(const char* condition, const char* message, const char* file, int line);

// What VELMORA_ASSERT expands to: runs the handler when `holds` is false; returns `holds`.
inline bool checkInvariant(bool holds, const char* condition, const char* message, const char* file,
                           int line) {
    if (!holds) assertFailed(condition, message, file, line);
    return holds;
}

}  // namespace velmora::engine

#define VELMORA_ASSERT(condition, message)                                                         \
    ::velmora::engine::checkInvariant(static_cast<bool>(condition), #condition, message, __FILE__, \
                                      __LINE__)
