#pragma once
// The game's one source of randomness: seedable, so a seed and a scenario replay the
// same match; tests can also script the next draws.
#include <cstdint>
#include <deque>
#include <random>

namespace velmora::engine {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) : engine_(seed), seed_(seed) {}

    void seed(std::uint64_t s) {
        engine_.seed(s);
        seed_ = s;
        scriptedInts_.clear();
        scriptedFloats_.clear();
    }
    std::uint64_t currentSeed() const { return seed_; }

    // Uniform integer in [minInclusive, maxExclusive); returns minInclusive for an empty range.
    int range(int minInclusive, int maxExclusive);
    // Uniform float in [minInclusive, maxInclusive].
    float range(float minInclusive, float maxInclusive);
    // Uniform float in [0, 1].
    float value() { return range(0.0f, 1.0f); }

    // Tests: the next integer draws return these values (clamped into the requested range).
    void scriptInts(std::initializer_list<int> values) {
        scriptedInts_.insert(scriptedInts_.end(), values);
    }
    // Tests: the next float draws return these values (clamped into the requested range).
    void scriptFloats(std::initializer_list<float> values) {
        scriptedFloats_.insert(scriptedFloats_.end(), values);
    }

private:
    // The scripted draws, kept out of the draws' own path: the game draws every frame and
    // only tests script.
    [[gnu::noinline]] int scriptedInt(int minInclusive, int maxExclusive);
    [[gnu::noinline]] float scriptedFloat(float minInclusive, float maxInclusive);

    std::mt19937_64 engine_;
    std::uint64_t seed_ = 1;
    std::deque<int> scriptedInts_;
    std::deque<float> scriptedFloats_;
};

}  // namespace velmora::engine
