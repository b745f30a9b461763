#pragma once
// Preferences served from an in-memory mirror and written through to a lasting store: what
// SqlitePreferences (a file) and LocalStoragePreferences (the browser) have in common.
// Reads never touch the store. A write that changes something goes to the mirror first and
// then to the store through persist(), erase() or eraseAll(); a write that changes nothing
// (the same value of the same type, floats bit for bit, or a delete of a missing key) stops
// before the store. A store that fails keeps serving from the mirror; how it says so is its
// own business. Main thread only.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/prefs/MemoryPreferences.h"
#include "platform/prefs/Preferences.h"

namespace velmora::engine {

class MirroredPreferences : public Preferences {
public:
    MirroredPreferences(const MirroredPreferences&) = delete;
    MirroredPreferences& operator=(const MirroredPreferences&) = delete;

    int getInt(const std::string& key, int defaultValue = 0) const final;
    float getFloat(const std::string& key, float defaultValue = 0.0f) const final;
    std::string getString(const std::string& key, const std::string& defaultValue = "") const final;
    void setInt(const std::string& key, int value) final;
    void setFloat(const std::string& key, float value) final;
    void setString(const std::string& key, const std::string& value) final;
    bool hasKey(const std::string& key) const final;
    void deleteKey(const std::string& key) final;
    void deleteAll() final;
    std::vector<std::pair<std::string, PrefValue>> snapshot() const final;
    std::uint64_t revision() const final { return mirror_.revision(); }

protected:
    MirroredPreferences() = default;

    // The mirror itself, for loading what the store holds at open (and dropping it again
    // when the store turns out to be unusable). Writes through it skip the store.
    MemoryPreferences& mirror() { return mirror_; }

    // Writes `value` under `key` to the store; the mirror already holds it, and `value`
    // (the mirror's copy) stays valid until the next write.
    virtual void persist(const std::string& key, const PrefValue& value) = 0;
    // Removes `key` from the store; the mirror held it and no longer does.
    virtual void erase(const std::string& key) = 0;
    // Empties the store; the mirror is already empty. `mirrorHadKeys` says whether it held
    // any key before, so a store that holds nothing the mirror lacks may skip the work.
    virtual void eraseAll(bool mirrorHadKeys) = 0;

private:
    // Mirror first, then the store; nothing at all when `key` already holds `value`.
    void write(const std::string& key, PrefValue value);

    MemoryPreferences mirror_;
};

}  // namespace velmora::engine
