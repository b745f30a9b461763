#pragma once
// A sound: mono PCM samples (floats in -1..1) at a sample rate, with a name. The game's
// clips are synthesised (AudioSynth) the first time a backend asks for their samples, so a
// program that never plays a sound (the headless runner) never makes them; a backend
// converts them once to what its device wants (toInt16 for 16-bit buffers).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace velmora::engine {

class AudioClip {
public:
    AudioClip() = default;
    AudioClip(std::string name, int sampleRate, std::vector<float> samples);
    // A clip of `count` samples that `make` produces when they are first asked for (any
    // thread; made once, and copies share them).
    using Maker = std::vector<float> (*)();
    static AudioClip deferred(std::string name, int sampleRate, std::size_t count, Maker make);

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    const std::vector<float>& samples() const;
    std::size_t sampleCount() const { return deferred_ ? count_ : samples_.size(); }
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
    struct Deferred {
        Maker make = nullptr;
        std::once_flag made;
        std::vector<float> samples;
    };
    std::shared_ptr<Deferred> deferred_;
    std::size_t count_ = 0;
};

}  // namespace velmora::engine
