// The synthesised clips: the same samples on every call, the expected lengths, audible
// and finite, and the shapes that make them a hit and a cheer.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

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

int makerCalls = 0;
std::vector<float> threeSamples() {
    ++makerCalls;
    return {0.5f, -0.25f, 1.0f};
}

// A deferred clip knows its length before anyone asks for its samples, makes them once
// (copies share them), and holds exactly the promised count whatever its maker returns.
TEST(AudioSynth, DeferredClipsAreMadeOnceWhenFirstAskedFor) {
    makerCalls = 0;
    const AudioClip clip = AudioClip::deferred("tick", 4, 2, &threeSamples);
    EXPECT_EQ(clip.sampleCount(), 2u);
    EXPECT_DOUBLE_EQ(clip.duration(), 0.5);
    EXPECT_EQ(makerCalls, 0);
    const AudioClip copy = clip;
    EXPECT_EQ(copy.samples(), (std::vector<float>{0.5f, -0.25f}));
    EXPECT_EQ(clip.samples(), copy.samples());
    EXPECT_FLOAT_EQ(clip.peak(), 0.5f);
    EXPECT_EQ(clip.toInt16(), (std::vector<std::int16_t>{16384, -8192}));
    EXPECT_EQ(makerCalls, 1);
    // A maker that falls short is padded with silence.
    const AudioClip longer = AudioClip::deferred("tock", 4, 5, &threeSamples);
    EXPECT_EQ(longer.samples(), (std::vector<float>{0.5f, -0.25f, 1.0f, 0.0f, 0.0f}));
}

}  // namespace
}  // namespace velmora::engine
