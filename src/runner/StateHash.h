#pragma once
// Short fingerprints for replays: the state hash of a running game (FNV-1a 64 over its state
// dump in canonical JSON, without what a replay cannot reproduce: the real time and the log
// lines, which name files and devices), and the tuning data's hash (the asset files' bytes).
// Both are written as 16 lower-case hex digits.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace velmora::headless {

class StateHash {
public:
    static constexpr std::uint64_t kOffset = 14695981039346656037ull;
    static constexpr std::uint64_t kPrime = 1099511628211ull;

    // FNV-1a 64 of `bytes`, going on from `hash`.
    static std::uint64_t fnv1a(std::string_view bytes, std::uint64_t hash = kOffset);
    static std::string hex(std::uint64_t value);

    // The hash of a state dump (StateDump::build()).
    static std::uint64_t ofState(const nlohmann::json& state);
    // The hash of the tuning files the game reads from `assetDir` (court.json, links.json),
    // each by name and bytes; a missing file counts as such.
    static std::uint64_t tuningHash(const std::string& assetDir);
};

}  // namespace velmora::headless
