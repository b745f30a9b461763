// The programmer-error handler: log the broken invariant, then stop in debug builds.
#include "platform/Assert.h"

#include <atomic>
#include <cstdlib>  // Required for: std::abort
#include <string>

#include "platform/Log.h"

namespace velmora::engine {

namespace {
std::atomic<AssertHandler> gHandler{nullptr};
}  // namespace

void defaultAssertHandler(const char* condition, const char* message, const char* file, int line) {
    logError(std::string("assertion failed: ") + message + " (" + condition + ") at " + file + ":" +
             std::to_string(line));
#ifndef NDEBUG
    std::abort();
#endif
}

AssertHandler setAssertHandler(AssertHandler handler) { return gHandler.exchange(handler); }

void assertFailed(const char* condition, const char* message, const char* file, int line) {
    const AssertHandler handler = gHandler.load();
    (handler ? handler : defaultAssertHandler)(condition, message, file, line);
}

}  // namespace velmora::engine
