// The programmer-error assert: its value, the handler it reaches, and the default handler's
// log line and stop in a debug build.
#include <gtest/gtest.h>

#include <string>

#include "platform/Assert.h"
#include "platform/Log.h"

namespace velmora::engine {
namespace {

// Covers the assert macro with a recording handler and with the default one. A failing assert
// calls the installed handler, here record, which overwrites gSeen for the test to read, so a test
// that counts calls resets gSeen first. Scoped handlers nest and unwind in reverse order. The last
// test depends on the build: a debug build must log and die, a release build must log and go on.
struct Seen {
    int calls = 0;
    std::string condition, message, file;
    int line = 0;
};
Seen gSeen;

void record(const char* condition, const char* message, const char* file, int line) {
    // The old count is read before the assignment replaces the whole struct, so calls accumulates
    // while the other fields describe the latest failure.
    gSeen = {gSeen.calls + 1, condition, message, file, line};
}

TEST(Assert, YieldsTheConditionAndReachesTheHandlerOnlyWhenItFails) {
    gSeen = {};
    const ScopedAssertHandler recording(record);
    const int live = 3;
    EXPECT_TRUE(VELMORA_ASSERT(live == 3, "three lives"));
    EXPECT_EQ(gSeen.calls, 0);
    // Must stay directly above the failing assert, since the expected line is counted from here.
    const int expectedLine = __LINE__ + 1;
    EXPECT_FALSE(VELMORA_ASSERT(live > 5, "more than five lives"));
    EXPECT_EQ(gSeen.calls, 1);
    EXPECT_EQ(gSeen.condition, "live > 5");
    EXPECT_EQ(gSeen.message, "more than five lives");
    EXPECT_NE(gSeen.file.find("AssertTest.cpp"), std::string::npos);
    EXPECT_EQ(gSeen.line, expectedLine);
}

TEST(Assert, ScopedHandlerRestoresThePreviousOne) {
    gSeen = {};
    {
        const ScopedAssertHandler outer(record);
        { const ScopedAssertHandler inner(nullptr); }  // the default, for a moment
        // Recorded only if the inner scope put outer's handler back and not the default.
        VELMORA_ASSERT(false, "still recorded");
    }
    EXPECT_EQ(gSeen.calls, 1);
}

#ifndef NDEBUG
TEST(AssertDeathTest, DefaultHandlerLogsThePlaceThenStopsADebugBuild) {
    EXPECT_DEATH(
        {
            currentLogSink().setEcho(true);
            VELMORA_ASSERT(1 + 1 == 3, "arithmetic holds");
        },
        "assertion failed: arithmetic holds \\(1 \\+ 1 == 3\\) at .*AssertTest\\.cpp:[0-9]+");
}
#else
TEST(Assert, DefaultHandlerLogsAndLetsAReleaseBuildGoOn) {
    LogSink sink;
    const ScopedLogSink scope(sink);
    EXPECT_FALSE(VELMORA_ASSERT(1 + 1 == 3, "arithmetic holds"));
    EXPECT_TRUE(sink.contains("assertion failed: arithmetic holds (1 + 1 == 3) at "));
}
#endif

}  // namespace
}  // namespace velmora::engine
