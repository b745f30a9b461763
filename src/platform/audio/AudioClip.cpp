/*
 * Serves a clip's samples either from its own vector or from a shared block filled on first use.
 * toInt16() and peak() go through samples() and so set off the synthesis; duration() needs just
 * the promised count and does not.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

namespace velmora::engine {

AudioClip::AudioClip(std::string name, int sampleRate, std::vector<float> samples)
    : name_(std::move(name)), sampleRate_(std::max(1, sampleRate)), samples_(std::move(samples)) {}

AudioClip AudioClip::deferred(std::string name, int sampleRate, std::size_t count, Maker make) {
    AudioClip clip(std::move(name), sampleRate, {});
    clip.deferred_ = std::make_shared<Deferred>();
    clip.deferred_->make = make;
    clip.count_ = count;
    return clip;
}

const std::vector<float>& AudioClip::samples() const {
    if (!deferred_) return samples_;
    Deferred& d = *deferred_;
    // Copies share this block, so whichever asks first runs the maker, and other threads wait here
    // until the vector is complete.
    std::call_once(d.made, [&d, this] {
        d.samples = d.make ? d.make() : std::vector<float>{};
        d.samples.resize(count_, 0.0f);  // exactly the length the clip promised
    });
    return d.samples;
}

double AudioClip::duration() const { return static_cast<double>(sampleCount()) / sampleRate_; }

std::vector<std::int16_t> AudioClip::toInt16() const {
    const std::vector<float>& samples = this->samples();
    std::vector<std::int16_t> out;
    out.reserve(samples.size());
    for (float s : samples) {
        // NaN is replaced first because clamp would pass it on to lround. 0.5 gives 16384, and -1
        // gives -32767.
        const float c = std::isnan(s) ? 0.0f : std::clamp(s, -1.0f, 1.0f);
        out.push_back(static_cast<std::int16_t>(std::lround(c * 32767.0f)));
    }
    return out;
}

float AudioClip::peak() const {
    float p = 0.0f;
    for (float s : samples()) p = std::max(p, std::abs(s));
    return p;
}

}  // namespace velmora::engine
