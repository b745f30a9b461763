#pragma once
// What the per-frame refresh reads from the store, kept while the store is unchanged. The
// refresh reads the same few keys and formats the same few numbers every frame, and the
// store changes only when something is bought, won or saved; each read here first checks
// the store's revision, so a value kept is always the one a fresh read would return.
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "game/SavedProgress.h"
#include "platform/prefs/Preferences.h"

namespace velmora {

class RefreshReads {
public:
    int read(const engine::Preferences& p, progress::IntKey key) {
        if (const Entry* e = kept(p, key.name, false); e && e->intDefault == key.readDefault)
            return e->intValue;
        return entry(p, key).intValue;
    }
    float read(const engine::Preferences& p, progress::FloatKey key) {
        if (const Entry* e = kept(p, key.name, true);
            e && std::bit_cast<std::uint32_t>(e->floatDefault) ==
                     std::bit_cast<std::uint32_t>(key.readDefault))
            return e->floatValue;
        return entry(p, key).floatValue;
    }
    // The value in decimal digits, as the balance labels show it.
    const std::string& text(const engine::Preferences& p, progress::IntKey key);
    // The value as formatFloat writes it, as the skill labels show it.
    const std::string& text(const engine::Preferences& p, progress::FloatKey key);
    // progress::winCount and progress::displayName, kept the same way.
    int winCount(const engine::Preferences& p, progress::League league);
    const std::string& displayName(const engine::Preferences& p);

private:
    // One key read at the kept revision, with the default it was read with (a read's default
    // is part of what it returns, so an entry is found by name and default).
    struct Entry {
        const char* name = nullptr;
        bool isFloat = false;
        int intDefault = 0;
        float floatDefault = 0.0f;
        int intValue = 0;
        float floatValue = 0.0f;
        bool hasText = false;
        std::string text;
    };
    Entry& entry(const engine::Preferences& p, progress::IntKey key);
    Entry& entry(const engine::Preferences& p, progress::FloatKey key);
    // Drops everything kept when the store moved on since (or another store is asked).
    void follow(const engine::Preferences& p);
    Entry* find(const char* name, bool isFloat);

    // Where each key's entry was last found, by its text's address: the refresh makes a few
    // dozen reads a frame, and nearly all are answered here, without a search. A key has two
    // places, its own and the next, so two keys meeting on one place do not push each other
    // out every frame.
    static constexpr std::size_t kHints = 256;
    static std::size_t hintOf(const char* name, bool isFloat) {
        // Fibonacci hashing: the texts sit close together, so their addresses' low bits alone
        // would send several keys to one place.
        const std::uint64_t address =
            static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(name)) * 2 +
            (isFloat ? 1 : 0);
        return static_cast<std::size_t>((address * 0x9E3779B97F4A7C15ull) >> 56);
    }
    const Entry* hinted(std::size_t place, const char* name, bool isFloat) const {
        const std::uint16_t index = hints_[place % kHints];
        if (index >= entries_.size()) return nullptr;
        const Entry& e = entries_[index];
        return e.name == name && e.isFloat == isFloat ? &e : nullptr;
    }
    // The entry kept for this key at the store's current revision, when a hint has it.
    const Entry* kept(const engine::Preferences& p, const char* name, bool isFloat) const {
        if (store_ != &p || revision_ != p.revision()) return nullptr;
        const std::size_t place = hintOf(name, isFloat);
        if (const Entry* e = hinted(place, name, isFloat)) return e;
        return hinted(place + 1, name, isFloat);
    }
    // Notes where entry `index` (for this key) is: its own place unless another key holds it.
    void remember(const char* name, bool isFloat, std::size_t index);
    std::array<std::uint16_t, kHints> hints_{};

    const engine::Preferences* store_ = nullptr;
    std::uint64_t revision_ = 0;
    std::vector<Entry> entries_;
    bool hasName_ = false;
    std::string name_;
};

}  // namespace velmora
