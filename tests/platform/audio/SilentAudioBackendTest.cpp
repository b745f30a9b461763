// The silent backend's record stays a window of the latest plays however many were made,
// oldest first, with voice ids that keep counting.
#include <gtest/gtest.h>

#include <cstddef>

#include "platform/audio/SilentAudioBackend.h"

namespace velmora::engine {
namespace {

TEST(SilentAudioBackend, KeepsAWindowOfTheLatestPlaysInOrder) {
    constexpr std::size_t kWindow = SilentAudioBackend::kRecordWindow;
    struct Case {
        std::size_t plays;
        std::size_t kept;
    };
    const Case kCases[] = {{1, 1},
                           {kWindow, kWindow},
                           {2 * kWindow, 2 * kWindow},
                           {2 * kWindow + 1, kWindow + 1},
                           {5 * kWindow + 7, kWindow + 7}};
    for (const Case& c : kCases) {
        SilentAudioBackend backend;
        for (std::size_t i = 0; i < c.plays; ++i) {
            VoiceRequest request;
            request.time = static_cast<double>(i);
            const VoiceId id = backend.play(request);
            EXPECT_EQ(id, static_cast<VoiceId>(i + 1));
            backend.stop(id);
        }
        ASSERT_EQ(backend.plays().size(), c.kept) << c.plays << " plays";
        for (std::size_t k = 0; k < c.kept; ++k) {
            const std::size_t made = c.plays - c.kept + k;  // the play's number, from 0
            ASSERT_EQ(backend.plays()[k].voice, static_cast<VoiceId>(made + 1));
            ASSERT_EQ(backend.plays()[k].time, static_cast<double>(made));
        }
        EXPECT_EQ(backend.stopCount(), static_cast<int>(c.plays));
        EXPECT_TRUE(backend.activeVoices().empty());
    }
}

}  // namespace
}  // namespace velmora::engine
