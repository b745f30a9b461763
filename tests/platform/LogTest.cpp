// The log sink keeps a bounded window of the latest lines, so a long session's memory stays
// flat while the newest lines (what a state dump and a failing script show) are all there.
#include <gtest/gtest.h>

#include <string>

#include "platform/Log.h"

namespace velmora::engine {
namespace {

TEST(LogSink, KeepsTheLatestLinesInOrderAndCountsWhatItDropped) {
    LogSink sink(3);
    for (int i = 1; i <= 5; ++i) sink.write(LogLevel::Info, "line " + std::to_string(i));
    sink.write(LogLevel::Error, "line 6");
    ASSERT_EQ(sink.lines().size(), 3u);
    EXPECT_EQ(sink.texts(), (std::vector<std::string>{"line 4", "line 5", "line 6"}));
    EXPECT_EQ(sink.lines().back().level, LogLevel::Error);
    EXPECT_EQ(sink.dropped(), 3u);
    EXPECT_FALSE(sink.contains("line 1"));
    EXPECT_TRUE(sink.contains("line 4"));
    sink.clear();
    EXPECT_TRUE(sink.lines().empty());
    EXPECT_EQ(sink.dropped(), 0u);
}

TEST(LogSink, ALongSessionStaysWithinTheDefaultWindow) {
    LogSink sink;
    for (std::size_t i = 0; i < 3 * LogSink::kDefaultCapacity; ++i)
        sink.write(LogLevel::Info, "rally " + std::to_string(i));
    EXPECT_EQ(sink.lines().size(), LogSink::kDefaultCapacity);
    EXPECT_EQ(sink.texts().back(), "rally " + std::to_string(3 * LogSink::kDefaultCapacity - 1));
    EXPECT_EQ(LogSink(0).capacity(), 1u);  // a zero window would keep nothing at all
}

}  // namespace
}  // namespace velmora::engine
