// The synthesised clips: the same samples on every call, the expected lengths, audible
// and finite, and the shapes that make them a hit and a cheer.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/AudioSynth.h"

namespace velmora::engine {
namespace {

// Root mean square of the samples in [from, to) seconds.
float rms(const AudioClip& c, double from, double to) {
    const auto a = static_cast<std::size_t>(from * c.sampleRate());
    const auto b = std::min(c.sampleCount(), static_cast<std::size_t>(to * c.sampleRate()));
    double sum = 0.0;
    for (std::size_t i = a; i < b; ++i) sum += static_cast<double>(c.samples()[i]) * c.samples()[i];
    return b > a ? static_cast<float>(std::sqrt(sum / static_cast<double>(b - a))) : 0.0f;
}

TEST(AudioSynth, ClipsAreDeterministicAudibleAndShaped) {
    struct Case {
        AudioClip (*make)();
        const char* name;
        double seconds;
    };
    const Case cases[] = {{&AudioSynth::hit, "hit", 0.15}, {&AudioSynth::cheer, "cheer", 2.5}};
    for (const Case& c : cases) {
        const AudioClip a = c.make();
        const AudioClip b = c.make();
        SCOPED_TRACE(c.name);
        EXPECT_EQ(a.name(), c.name);
        EXPECT_EQ(a.samples(), b.samples()) << "deterministic";
        EXPECT_NEAR(a.duration(), c.seconds, 0.001);
        EXPECT_GT(a.peak(), 0.5f);
        EXPECT_LE(a.peak(), 1.0f);
        EXPECT_GT(rms(a, 0.0, c.seconds), 0.02f);
        for (float s : a.samples()) ASSERT_TRUE(std::isfinite(s));
        const auto pcm = a.toInt16();
        ASSERT_EQ(pcm.size(), a.sampleCount());
    }

    const AudioClip hit = AudioSynth::hit();
    EXPECT_GT(rms(hit, 0.0, 0.03), 10.0f * rms(hit, 0.12, 0.15))
        << "percussive: loud start, quick decay";
    const AudioClip cheer = AudioSynth::cheer();
    const float middle = rms(cheer, 0.8, 1.1);
    EXPECT_LT(rms(cheer, 0.0, 0.1), 0.5f * middle) << "swells in";
    EXPECT_LT(rms(cheer, 2.4, 2.5), 0.5f * middle) << "dies down";
}

}  // namespace
}  // namespace velmora::engine
