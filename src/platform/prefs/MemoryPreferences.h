#pragma once
// Preferences held in memory only: the store of tests and of a run whose store file
// cannot be written, and the read mirror of MirroredPreferences. Nothing outlives the object.
// Keys sort by their bytes (as unsigned chars), the same order the SQLite file uses.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/prefs/Preferences.h"

namespace velmora::engine {

class MemoryPreferences final : public Preferences {
public:
    MemoryPreferences() = default;
    // Copies rebuild the key index, which points into the copy's own map.
    MemoryPreferences(const MemoryPreferences& other);
    MemoryPreferences& operator=(const MemoryPreferences& other);

    int getInt(const std::string& key, int defaultValue = 0) const override;
    float getFloat(const std::string& key, float defaultValue = 0.0f) const override;
    std::string getString(const std::string& key,
                          const std::string& defaultValue = "") const override;
    void setInt(const std::string& key, int value) override;
    void setFloat(const std::string& key, float value) override;
    void setString(const std::string& key, const std::string& value) override;
    bool hasKey(const std::string& key) const override;
    void deleteKey(const std::string& key) override;
    void deleteAll() override;
    std::vector<std::pair<std::string, PrefValue>> snapshot() const override;
    std::uint64_t revision() const override { return revision_; }

    // The value of `key`, or null when missing; valid until the next write.
    const PrefValue* find(const std::string& key) const;
    // Stores `value` under `key`, replacing any value of any type.
    void set(const std::string& key, PrefValue value);
    // True when `key` already holds exactly `value` (same type; floats compared bit for bit).
    bool holds(const std::string& key, const PrefValue& value) const;
    // Whether `value` may be stored under `key`: only finite floats are (a NaN or an infinity
    // is a bug upstream, and a saved one would poison every later sum). Logs one line naming
    // the key when not. Shared by every store so they all refuse the same values.
    static bool acceptsFloat(const std::string& key, float value);
    // Number of stored keys.
    std::size_t size() const { return values_.size(); }

private:
    void rebuildIndex();
    // Marks the content as changed: takes the next number of a count shared by all stores.
    void touch();

    std::map<std::string, PrefValue, std::less<>> values_;
    // The same values by hashed key: the game reads a few hundred keys every frame, and a
    // hash beats a tree walk of long common-prefix keys. Views point at the map's own keys.
    std::unordered_map<std::string_view, PrefValue*> index_;
    std::uint64_t revision_ = 0;
};

}  // namespace velmora::engine
