#pragma once
// A sound: mono PCM samples (floats in -1..1) at a sample rate, with a name. The game's
// clips are synthesised at start (AudioSynth); a backend converts them once to what its
// device wants (toInt16 for 16-bit buffers).
#include <cstdint>
#include <string>
#include <vector>

namespace velmora::engine {

class AudioClip {
public:
    AudioClip() = default;
    AudioClip(std::string name, int sampleRate, std::vector<float> samples);

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    const std::vector<float>& samples() const { return samples_; }
    std::size_t sampleCount() const { return samples_.size(); }
    // Seconds at pitch 1.
    double duration() const;
    // Samples as signed 16-bit, clamped to full scale.
    std::vector<std::int16_t> toInt16() const;
    // Largest absolute sample value.
    float peak() const;

private:
    std::string name_;
    int sampleRate_ = 22050;
    std::vector<float> samples_;
};

}  // namespace velmora::engine
