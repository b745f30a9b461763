#pragma once
// Preferences kept in the browser's localStorage (the web build), so the player's
// progress survives a reload and a browser restart. Each key is one localStorage entry,
// "<prefix><key>" holding the typed value as text (PrefTextCodec). Reads come from an
// in-memory mirror loaded at open; every write updates the mirror and then the entry.
// Failures never reach the game: without localStorage (blocked storage, an opaque origin)
// or when a write is refused (quota), one log line says so and the store carries on from
// memory for the rest of the run. Entries under the prefix that cannot be read are left
// alone and reported in one line. Compiled only under Emscripten. Main thread only.
#ifdef __EMSCRIPTEN__

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/prefs/MemoryPreferences.h"
#include "platform/prefs/Preferences.h"

namespace velmora::engine {

class LocalStoragePreferences final : public Preferences {
public:
    static constexpr const char* kDefaultPrefix = "velmora:";

    // Loads every entry under `prefix` from the page's localStorage. Never fails.
    static std::unique_ptr<LocalStoragePreferences> open(std::string prefix = kDefaultPrefix);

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

    // True while writes still reach localStorage; false once the store runs from memory.
    bool writesToStorage() const { return available_; }

private:
    explicit LocalStoragePreferences(std::string prefix);
    void load();
    void store(const std::string& key, PrefValue value);
    // Called when localStorage refused something: logs once and stops writing.
    void lose(const std::string& what);
    std::string entryName(const std::string& key) const;

    std::string prefix_;
    MemoryPreferences mirror_;
    bool available_ = false;
};

}  // namespace velmora::engine

#endif  // __EMSCRIPTEN__
