#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

namespace velmora::engine {

AudioClip::AudioClip(std::string name, int sampleRate, std::vector<float> samples)
    : name_(std::move(name)), sampleRate_(std::max(1, sampleRate)), samples_(std::move(samples)) {}

double AudioClip::duration() const { return static_cast<double>(samples_.size()) / sampleRate_; }

std::vector<std::int16_t> AudioClip::toInt16() const {
    std::vector<std::int16_t> out;
    out.reserve(samples_.size());
    for (float s : samples_) {
        const float c = std::isnan(s) ? 0.0f : std::clamp(s, -1.0f, 1.0f);
        out.push_back(static_cast<std::int16_t>(std::lround(c * 32767.0f)));
    }
    return out;
}

float AudioClip::peak() const {
    float p = 0.0f;
    for (float s : samples_) p = std::max(p, std::abs(s));
    return p;
}

}  // namespace velmora::engine
