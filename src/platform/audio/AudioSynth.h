#pragma once
// The game's sounds, made by our own code instead of recorded samples, when a backend
// first asks for a clip's samples. Each clip is deterministic: the same call gives the same
// samples on every run and machine (its noise comes from a private generator with a fixed
// seed, never the game's random source, so making sounds does not change a rally).
#include "platform/audio/AudioClip.h"

namespace velmora::engine {

class AudioSynth {
public:
    static constexpr int kSampleRate = 22050;

    // The shuttle hit, about 0.15 s: a short noise burst (the strings) over a pitched
    // click (the cork) that dies away fast.
    static AudioClip hit();
    // The crowd cheer, about 2.5 s: band-limited noise that swells, wavers like many
    // voices, and dies down.
    static AudioClip cheer();
};

}  // namespace velmora::engine
