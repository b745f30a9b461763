#pragma once
// The persistent key-value store that keeps the player's progress between runs.
// Values are typed (int32, 32-bit float, string) under case-sensitive keys of any bytes.
// Every write takes effect at once and later reads see it; there is no save step.
// A read of a missing key, or of a key holding another type, returns the read's default.
// Backends: MemoryPreferences (tests, fallback), and over an in-memory mirror
// (MirroredPreferences) SqlitePreferences (desktop, headless) and LocalStoragePreferences
// (web).
// Used from the main thread only.

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace velmora::engine {

// One stored value: int is a signed 32-bit integer, float a 32-bit float.
using PrefValue = std::variant<int, float, std::string>;

class Preferences {
public:
    virtual ~Preferences() = default;
    // The stored int of `key`, or `defaultValue` when missing or not an int.
    virtual int getInt(const std::string& key, int defaultValue = 0) const = 0;
    // The stored float of `key`, or `defaultValue` when missing or not a float.
    virtual float getFloat(const std::string& key, float defaultValue = 0.0f) const = 0;
    // The stored string of `key`, or `defaultValue` when missing or not a string.
    virtual std::string getString(const std::string& key,
                                  const std::string& defaultValue = "") const = 0;
    // Stores `value` under `key`, replacing any value of any type.
    virtual void setInt(const std::string& key, int value) = 0;
    // Only a finite float is stored: a NaN or an infinity logs one line and changes nothing.
    virtual void setFloat(const std::string& key, float value) = 0;
    virtual void setString(const std::string& key, const std::string& value) = 0;
    // Whether `key` holds a value of any type.
    virtual bool hasKey(const std::string& key) const = 0;
    // Removes `key`; a missing key is fine.
    virtual void deleteKey(const std::string& key) = 0;
    // Removes every key: the store is as on a first run.
    virtual void deleteAll() = 0;
    // Every stored key with its value, sorted by key (for state dumps).
    virtual std::vector<std::pair<std::string, PrefValue>> snapshot() const = 0;
    // A number that moves whenever the content changes; equal numbers (of this store or any
    // other) mean equal content, so code that reads the same keys every frame may keep what
    // it read while the number stays put.
    virtual std::uint64_t revision() const = 0;
};

}  // namespace velmora::engine
