#include "platform/audio/AudioSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/Math.h"

namespace velmora::engine {

namespace {

// Small fixed-seed generator (xorshift32) for the noise: white noise in -1..1.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed ? seed : 1u) {}
    float next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 23) * 2.0f - 1.0f;
    }

private:
    std::uint32_t state_;
};

// Scales the samples so the loudest one has magnitude `peak`.
void normalise(std::vector<float>& s, float peak) {
    float p = 0.0f;
    for (float v : s) p = std::max(p, std::abs(v));
    if (p <= 0.0f) return;
    for (float& v : s) v *= peak / p;
}

std::size_t sampleCount(double seconds) {
    return static_cast<std::size_t>(seconds * AudioSynth::kSampleRate);
}

constexpr double kHitSeconds = 0.15;
constexpr double kCheerSeconds = 2.5;

std::vector<float> hitSamples() {
    const std::size_t n = sampleCount(kHitSeconds);
    const float rate = static_cast<float>(AudioSynth::kSampleRate);
    std::vector<float> s(n, 0.0f);
    Noise noise(0x5eedu);
    float hp = 0.0f, prev = 0.0f;
    for (std::size_t i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / rate;
        // Bright noise: white noise through a one-pole high-pass, gone in ~20 ms.
        const float w = noise.next();
        hp = 0.7f * (hp + w - prev);
        prev = w;
        const float burst = hp * std::exp(-t / 0.012f);
        // The click: a falling pitch (1.9 kHz towards 1.2 kHz) and a lower body tone.
        const float freq = 1200.0f + 700.0f * std::exp(-t / 0.02f);
        const float click = std::sin(2.0f * kPi * freq * t) * std::exp(-t / 0.03f);
        const float body = 0.5f * std::sin(2.0f * kPi * 420.0f * t) * std::exp(-t / 0.045f);
        // A 2 ms attack so the start does not pop.
        const float attack = std::min(1.0f, t / 0.002f);
        s[i] = attack * (0.8f * burst + click + body);
    }
    normalise(s, 0.9f);
    return s;
}

std::vector<float> cheerSamples() {
    const std::size_t n = sampleCount(kCheerSeconds);
    const float rate = static_cast<float>(AudioSynth::kSampleRate);
    const float length = static_cast<float>(n) / rate;
    std::vector<float> s(n, 0.0f);
    Noise noise(0xc4eeu);
    // Band-pass (roughly 300 Hz to 3 kHz): the difference of two one-pole low-passes.
    const float aLow = 1.0f - std::exp(-2.0f * kPi * 300.0f / rate);
    const float aHigh = 1.0f - std::exp(-2.0f * kPi * 3000.0f / rate);
    float low = 0.0f, high = 0.0f;
    // Voices of the crowd: slow wavering of the loudness at unrelated rates.
    const float rates[] = {2.3f, 3.7f, 5.1f, 7.9f};
    const float phases[] = {0.0f, 1.3f, 2.9f, 4.1f};
    for (std::size_t i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / rate;
        const float w = noise.next();
        low += aLow * (w - low);
        high += aHigh * (w - high);
        const float band = high - low;
        float waver = 0.0f;
        for (int k = 0; k < 4; ++k) waver += std::sin(2.0f * kPi * rates[k] * t + phases[k]);
        waver = 0.75f + 0.25f * waver / 4.0f;
        // Swell over 0.5 s, hold, then die down over the last 1.4 s.
        const float swell = std::min(1.0f, t / 0.5f);
        const float fadeStart = length - 1.4f;
        const float fade = t < fadeStart ? 1.0f : std::max(0.0f, 1.0f - (t - fadeStart) / 1.4f);
        s[i] = band * waver * swell * swell * fade * fade;
    }
    normalise(s, 0.8f);
    return s;
}

}  // namespace

AudioClip AudioSynth::hit() {
    return AudioClip::deferred("hit", kSampleRate, sampleCount(kHitSeconds), &hitSamples);
}

AudioClip AudioSynth::cheer() {
    return AudioClip::deferred("cheer", kSampleRate, sampleCount(kCheerSeconds), &cheerSamples);
}

}  // namespace velmora::engine
