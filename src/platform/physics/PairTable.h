#pragma once
// Records kept per pair of shape indices from one step to the next (triggers overlapping,
// contacts touching), in a vector sorted by pair. A step reads last step's table by binary
// search and fills the next one in any order, sorting it once at the end; the two tables
// swap, so once their storage has grown to the scene's number of pairs a step allocates
// nothing. Pairs are few (a handful in a match), so the sort is an insertion sort.

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace velmora::engine::physics {

template <class Value>
class PairTable {
public:
    using Key = std::pair<std::uint32_t, std::uint32_t>;
    struct Entry {
        Key key{};
        Value value{};
    };

    bool empty() const { return entries_.empty(); }
    std::size_t size() const { return entries_.size(); }
    void clear() { entries_.clear(); }
    typename std::vector<Entry>::iterator begin() { return entries_.begin(); }
    typename std::vector<Entry>::iterator end() { return entries_.end(); }
    typename std::vector<Entry>::const_iterator begin() const { return entries_.begin(); }
    typename std::vector<Entry>::const_iterator end() const { return entries_.end(); }

    // In a sorted table: the pair's record, or null.
    Value* find(Key key) {
        std::size_t lo = 0;
        std::size_t hi = entries_.size();
        while (lo < hi) {
            const std::size_t mid = lo + (hi - lo) / 2;
            if (entries_[mid].key < key)
                lo = mid + 1;
            else
                hi = mid;
        }
        return lo < entries_.size() && entries_[lo].key == key ? &entries_[lo].value : nullptr;
    }
    const Value* find(Key key) const { return const_cast<PairTable*>(this)->find(key); }

    // While filling (not yet sorted): whether the pair was added.
    bool added(Key key) const {
        for (const Entry& e : entries_)
            if (e.key == key) return true;
        return false;
    }
    // Appends; `sort` puts the table in order. A pair added twice keeps its last record.
    void add(Key key, const Value& value) { entries_.push_back({key, value}); }

    void sort() {
        if (entries_.size() < 2) return;  // most steps: no pair or one
        for (std::size_t i = 1; i < entries_.size(); ++i) {
            Entry moving = entries_[i];
            std::size_t j = i;
            for (; j > 0 && moving.key < entries_[j - 1].key; --j) entries_[j] = entries_[j - 1];
            entries_[j] = moving;
        }
        // Equal pairs sit together in the order they were added: keep the last of each.
        std::size_t kept = 0;
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            if (kept > 0 && entries_[kept - 1].key == entries_[i].key)
                entries_[kept - 1] = entries_[i];
            else
                entries_[kept++] = entries_[i];
        }
        entries_.resize(kept);
    }

    void swap(PairTable& other) noexcept { entries_.swap(other.entries_); }

private:
    std::vector<Entry> entries_;
};

}  // namespace velmora::engine::physics
