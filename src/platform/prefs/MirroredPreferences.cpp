// Reads from the mirror; writes to the mirror, then through to the store.
#include "platform/prefs/MirroredPreferences.h"

namespace velmora::engine {

int MirroredPreferences::getInt(const std::string& key, int defaultValue) const {
    return mirror_.getInt(key, defaultValue);
}

float MirroredPreferences::getFloat(const std::string& key, float defaultValue) const {
    return mirror_.getFloat(key, defaultValue);
}

std::string MirroredPreferences::getString(const std::string& key,
                                           const std::string& defaultValue) const {
    return mirror_.getString(key, defaultValue);
}

bool MirroredPreferences::hasKey(const std::string& key) const { return mirror_.hasKey(key); }

std::vector<std::pair<std::string, PrefValue>> MirroredPreferences::snapshot() const {
    return mirror_.snapshot();
}

void MirroredPreferences::write(const std::string& key, PrefValue value) {
    // Compared before the mirror changes: once set() has run, holds() would be true for every
    // write and nothing would reach the store.
    if (mirror_.holds(key, value)) return;  // unchanged: nothing for the store
    mirror_.set(key, std::move(value));
    // Hands over the mirror's own copy, because `value` was moved from just above. find() cannot
    // return null here, as set() has just stored the key.
    persist(key, *mirror_.find(key));
}

void MirroredPreferences::setInt(const std::string& key, int value) { write(key, value); }
void MirroredPreferences::setFloat(const std::string& key, float value) {
    // write() does not check for NaN or infinity itself, so a refused float has to stop here,
    // leaving both mirror and store as they were.
    if (MemoryPreferences::acceptsFloat(key, value)) write(key, value);
}
void MirroredPreferences::setString(const std::string& key, const std::string& value) {
    write(key, value);
}

void MirroredPreferences::deleteKey(const std::string& key) {
    if (!mirror_.hasKey(key)) return;
    mirror_.deleteKey(key);
    erase(key);
}

void MirroredPreferences::deleteAll() {
    // Taken before the mirror is emptied; afterwards the size would be 0 whatever it had held.
    const bool hadKeys = mirror_.size() != 0;
    mirror_.deleteAll();
    // Runs even for an empty mirror, unlike deleteKey(), since the store may hold entries that
    // never made it into the mirror.
    eraseAll(hadKeys);
}

}  // namespace velmora::engine
