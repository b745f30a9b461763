/*
 * Answers the reads that the header's inline lookups miss: each one is taken from the store
 * through progress:: and kept for the next frame. A miss first goes through follow(), which
 * empties the cache if the store or its revision differs, then find() looks for the key and
 * entry() fills in what is absent. Label texts are formatted on first request and live in the same
 * entry as the value.
 */
#include "career/RefreshReads.h"

#include <bit>
#include <cstring>

#include "match/FloatFormat.h"

namespace velmora {

void RefreshReads::follow(const engine::Preferences& p) {
    if (current(p)) return;
    store_ = &p;
    revision_ = p.revision();
    // The slots hold positions in entries_, so both must be emptied together; a leftover slot
    // would index past the end of the cleared vector.
    entries_.clear();
    slots_.fill(Slot{});
    slotsUsed_ = 0;
    hasName_ = false;
    winCountsKept_ = 0;
    pins_.fill(Read{});
}

void RefreshReads::remember(const char* name, bool isFloat, std::size_t index) {
    // With 64 slots this stops at 32, so the open-ended probes here and in kept() still meet an
    // empty slot.
    if (slotsUsed_ >= kSlots / 2) return;  // a full table only costs the search
    for (std::size_t i = slotOf(name, isFloat);; i = (i + 1) % kSlots) {
        Slot& slot = slots_[i];
        if (slot.name == name && slot.isFloat == isFloat) return;
        if (slot.name) continue;
        // An index stays right when entries_ grows and reallocates, where a pointer would dangle.
        slot = Slot{name, isFloat, static_cast<std::uint16_t>(index)};
        ++slotsUsed_;
        return;
    }
}

// Callers run follow() first, because store_ is dereferenced here and old entries must already be
// gone.
RefreshReads::Entry* RefreshReads::find(const char* name, bool isFloat) {
    if (const Entry* e = kept(*store_, name, isFloat)) return const_cast<Entry*>(e);
    // The keys are the same constants every frame, so their texts' addresses nearly always
    // match; the texts themselves are compared only when no address does.
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        if (e.name != name || e.isFloat != isFloat) continue;
        remember(name, isFloat, i);
        return &e;
    }
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        if (e.isFloat != isFloat || std::strcmp(e.name, name) != 0) continue;
        // The second address of the same text gets its own slot to this entry, so the next lookup
        // by it skips both scans.
        remember(name, isFloat, i);
        return &e;
    }
    return nullptr;
}

RefreshReads::Entry& RefreshReads::entry(const engine::Preferences& p, progress::IntKey key) {
    follow(p);
    Entry* e = find(key.name, false);
    if (e && e->intDefault == key.readDefault) return *e;
    // Growing the vector can move the entries, so a reference returned earlier holds only until a
    // new key is added.
    if (!e) e = &entries_.emplace_back();
    *e = Entry{};
    e->name = key.name;
    e->intDefault = key.readDefault;
    e->intValue = progress::read(p, key);
    remember(key.name, false, static_cast<std::size_t>(e - entries_.data()));
    return *e;
}

RefreshReads::Entry& RefreshReads::entry(const engine::Preferences& p, progress::FloatKey key) {
    follow(p);
    Entry* e = find(key.name, true);
    // Comparing bits lets a NaN default match itself and keeps 0.0 and -0.0 apart.
    if (e && std::bit_cast<std::uint32_t>(e->floatDefault) ==
                 std::bit_cast<std::uint32_t>(key.readDefault))
        return *e;
    if (!e) e = &entries_.emplace_back();
    *e = Entry{};
    e->name = key.name;
    e->isFloat = true;
    e->floatDefault = key.readDefault;
    e->floatValue = progress::read(p, key);
    remember(key.name, true, static_cast<std::size_t>(e - entries_.data()));
    return *e;
}

const std::string& RefreshReads::text(const engine::Preferences& p, progress::IntKey key) {
    const Entry* k = kept(p, key.name, false);
    Entry& e = k && k->intDefault == key.readDefault ? const_cast<Entry&>(*k) : entry(p, key);
    if (!e.hasText) {
        e.text = std::to_string(e.intValue);
        e.hasText = true;
    }
    return e.text;
}

const std::string& RefreshReads::text(const engine::Preferences& p, progress::FloatKey key) {
    const Entry* k = kept(p, key.name, true);
    Entry& e = k && std::bit_cast<std::uint32_t>(k->floatDefault) ==
                           std::bit_cast<std::uint32_t>(key.readDefault)
                   ? const_cast<Entry&>(*k)
                   : entry(p, key);
    if (!e.hasText) {
        e.text = formatFloat(e.floatValue);
        e.hasText = true;
    }
    return e.text;
}

int RefreshReads::freshWinCount(const engine::Preferences& p, progress::League league) {
    // This must precede setting the bit, since following a changed store clears winCountsKept_.
    // Index 2, for example, sets bit value 4.
    const int count = read(p, progress::winCountKey(league));  // follows the store
    const auto i = static_cast<std::size_t>(league);
    winCounts_[i] = count;
    winCountsKept_ |= 1u << i;
    return count;
}

int RefreshReads::pinnedRead(const engine::Preferences& p, progress::IntKey key, std::size_t pin) {
    const int value = read(p, key);  // follows the store
    pins_[pin] = Read{key.name, false, key.readDefault, 0.0f, value, 0.0f};
    return value;
}

float RefreshReads::pinnedRead(const engine::Preferences& p, progress::FloatKey key,
                               std::size_t pin) {
    const float value = read(p, key);  // follows the store
    pins_[pin] = Read{key.name, true, 0, key.readDefault, 0, value};
    return value;
}

const std::string& RefreshReads::freshDisplayName(const engine::Preferences& p) {
    follow(p);
    // The flag, not the text, marks the name as kept, so an empty name counts too.
    if (!hasName_) {
        name_ = progress::displayName(p);
        hasName_ = true;
    }
    return name_;
}

}  // namespace velmora
