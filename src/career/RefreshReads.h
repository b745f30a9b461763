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
    // As read(), from a place that reads the same key every frame: each such place names its
    // own pin below kPins, and a pin remembers the last key it read and what it returned at
    // the kept revision, so asking again skips the table. A pin asked for another key (or
    // default) reads afresh and then remembers that one.
    static constexpr std::size_t kPins = 16;
    int read(const engine::Preferences& p, progress::IntKey key, std::size_t pin) {
        const Read& s = pins_[pin];
        if (current(p) && s.name == key.name && !s.isFloat && s.intDefault == key.readDefault)
            return s.intValue;
        return pinnedRead(p, key, pin);
    }
    float read(const engine::Preferences& p, progress::FloatKey key, std::size_t pin) {
        const Read& s = pins_[pin];
        if (current(p) && s.name == key.name && s.isFloat &&
            std::bit_cast<std::uint32_t>(s.floatDefault) ==
                std::bit_cast<std::uint32_t>(key.readDefault))
            return s.floatValue;
        return pinnedRead(p, key, pin);
    }
    // The value in decimal digits, as the balance labels show it.
    const std::string& text(const engine::Preferences& p, progress::IntKey key);
    // The value as formatFloat writes it, as the skill labels show it.
    const std::string& text(const engine::Preferences& p, progress::FloatKey key);
    // progress::winCount and progress::displayName, kept the same way. The brackets and the
    // difficulty sliders both ask for every league's count each frame, so each count is kept
    // by its league as well, beside the table: asking again costs one look at the revision.
    int winCount(const engine::Preferences& p, progress::League league) {
        const auto i = static_cast<std::size_t>(league);
        if (current(p) && (winCountsKept_ & (1u << i))) return winCounts_[i];
        return freshWinCount(p, league);
    }
    const std::string& displayName(const engine::Preferences& p) {
        if (current(p) && hasName_) return name_;
        return freshDisplayName(p);
    }

    // The store as it stands, for a refresh step that found nothing to do in it: while
    // unchangedSince() holds, every read would return what it did then, so the step would
    // again find nothing to do.
    struct Mark {
        const engine::Preferences* store = nullptr;
        std::uint64_t revision = 0;
    };
    static Mark markOf(const engine::Preferences& p) { return {&p, p.revision()}; }
    static bool unchangedSince(const engine::Preferences& p, const Mark& m) {
        return m.store == &p && m.revision == p.revision();
    }

private:
    // One key read at the kept revision, with the default it was read with (a read's default
    // is part of what it returns, so a read is found by name and default).
    struct Read {
        const char* name = nullptr;
        bool isFloat = false;
        int intDefault = 0;
        float floatDefault = 0.0f;
        int intValue = 0;
        float floatValue = 0.0f;
    };
    struct Entry : Read {
        bool hasText = false;
        std::string text;
    };
    Entry& entry(const engine::Preferences& p, progress::IntKey key);
    Entry& entry(const engine::Preferences& p, progress::FloatKey key);
    // Drops everything kept when the store moved on since (or another store is asked).
    void follow(const engine::Preferences& p);
    bool current(const engine::Preferences& p) const {
        return store_ == &p && revision_ == p.revision();
    }
    int freshWinCount(const engine::Preferences& p, progress::League league);
    int pinnedRead(const engine::Preferences& p, progress::IntKey key, std::size_t pin);
    float pinnedRead(const engine::Preferences& p, progress::FloatKey key, std::size_t pin);
    const std::string& freshDisplayName(const engine::Preferences& p);
    Entry* find(const char* name, bool isFloat);

    // Each key's entry by its text's address, in a small table probed in order: the refresh
    // makes a few dozen reads a frame, and nearly all are answered here, without a search.
    // Emptied with the entries; it takes keys while at most half full, so a probe ends.
    static constexpr std::size_t kSlots = 64;
    struct Slot {
        const char* name = nullptr;
        bool isFloat = false;
        std::uint16_t index = 0;
    };
    static std::size_t slotOf(const char* name, bool isFloat) {
        // Fibonacci hashing: the texts sit close together, so their addresses' low bits alone
        // would send several keys to one slot.
        const std::uint64_t address =
            static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(name)) * 2 +
            (isFloat ? 1 : 0);
        return static_cast<std::size_t>((address * 0x9E3779B97F4A7C15ull) >> 58);
    }
    // The entry kept for this key at the store's current revision, when the table has it.
    const Entry* kept(const engine::Preferences& p, const char* name, bool isFloat) const {
        if (!current(p)) return nullptr;
        for (std::size_t i = slotOf(name, isFloat);; i = (i + 1) % kSlots) {
            const Slot& slot = slots_[i];
            if (!slot.name) return nullptr;
            if (slot.name == name && slot.isFloat == isFloat) return &entries_[slot.index];
        }
    }
    // Notes that this address of a key's text leads to entry `index`.
    void remember(const char* name, bool isFloat, std::size_t index);
    std::array<Slot, kSlots> slots_{};
    std::size_t slotsUsed_ = 0;

    const engine::Preferences* store_ = nullptr;
    std::uint64_t revision_ = 0;
    std::vector<Entry> entries_;
    bool hasName_ = false;
    std::string name_;
    // What each pin read last, at the kept revision (an empty name: nothing yet).
    std::array<Read, kPins> pins_{};
    // Bit i: winCounts_[i] holds league i's count at the kept revision.
    unsigned winCountsKept_ = 0;
    std::array<int, 3> winCounts_{};
};

}  // namespace velmora
