/*
 * Scripted values are used up first, one per draw, and the seeded engine is asked only when the
 * matching queue is empty, so scripted draws leave its sequence untouched.
 */
#include "platform/Random.h"

#include <algorithm>

namespace velmora::engine {

int Random::scriptedInt(int minInclusive, int maxExclusive) {
    const int v = scriptedInts_.front();
    scriptedInts_.pop_front();
    return std::clamp(v, minInclusive, maxExclusive - 1);
}

float Random::scriptedFloat(float minInclusive, float maxInclusive) {
    const float v = scriptedFloats_.front();
    scriptedFloats_.pop_front();
    // Unlike the integer range, reversed bounds get this far, and std::clamp needs its low bound
    // first.
    return std::clamp(v, std::min(minInclusive, maxInclusive),
                      std::max(minInclusive, maxInclusive));
}

int Random::range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    if (!scriptedInts_.empty()) return scriptedInt(minInclusive, maxExclusive);
    // Our own mapping rather than std::uniform_int_distribution, whose output differs
    // between standard libraries: replays must match everywhere.
    const std::uint64_t span =
        static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // The largest multiple of span that fits; draws from it upwards are redrawn, or low results
    // would come up more often. Were the maximum 15 and span 6, limit would be 12 and 0 to 11
    // would give each remainder twice.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t draw = engine_();
    while (draw >= limit) draw = engine_();
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) +
                            static_cast<std::int64_t>(draw % span));
}

float Random::range(float minInclusive, float maxInclusive) {
    if (!scriptedFloats_.empty()) return scriptedFloat(minInclusive, maxInclusive);
    // 53 bits fit a double exactly, and dividing by the largest such value lets unit reach 1.
    const double unit =
        static_cast<double>(engine_() >> 11) / static_cast<double>((1ULL << 53) - 1);
    return static_cast<float>(minInclusive + (maxInclusive - minInclusive) * unit);
}

}  // namespace velmora::engine
