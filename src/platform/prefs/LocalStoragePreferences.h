#pragma once
// Preferences kept in the browser's localStorage (the web build), so the player's
// progress survives a reload and a browser restart. Each key is one localStorage entry,
// "<prefix><key>" holding the typed value as text (PrefTextCodec). Reads come from the
// mirror (MirroredPreferences) loaded at open; every write updates the mirror and then the
// entry.
// Failures never reach the game: without localStorage (blocked storage, an opaque origin)
// or when a write is refused (quota), one log line says so and the store carries on from
// memory for the rest of the run. Entries under the prefix that cannot be read are left
// alone and reported in one line. Compiled only under Emscripten. Main thread only.
#ifdef __EMSCRIPTEN__

#include <memory>
#include <string>

#include "platform/prefs/MirroredPreferences.h"
#include "platform/prefs/Preferences.h"

namespace velmora::engine {

class LocalStoragePreferences final : public MirroredPreferences {
public:
    static constexpr const char* kDefaultPrefix = "velmora:";

    // Loads every entry under `prefix` from the page's localStorage. Never fails.
    static std::unique_ptr<LocalStoragePreferences> open(std::string prefix = kDefaultPrefix);

    // True while writes still reach localStorage; false once the store runs from memory.
    bool writesToStorage() const { return available_; }

private:
    explicit LocalStoragePreferences(std::string prefix);
    void load();
    void persist(const std::string& key, const PrefValue& value) override;
    void erase(const std::string& key) override;
    // Clears every entry under the prefix, unreadable ones too, even when the mirror was
    // empty: the store is as on a first visit.
    void eraseAll(bool mirrorHadKeys) override;
    // Called when localStorage refused something: logs once and stops writing.
    void lose(const std::string& what);
    std::string entryName(const std::string& key) const;

    std::string prefix_;
    bool available_ = false;
};

}  // namespace velmora::engine

#endif  // __EMSCRIPTEN__
