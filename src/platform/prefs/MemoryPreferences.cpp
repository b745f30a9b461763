// In-memory preferences: a sorted map from key bytes to a typed value.
#include "platform/prefs/MemoryPreferences.h"

#include <atomic>   // Required for: std::atomic
#include <bit>      // Required for: std::bit_cast
#include <cmath>    // Required for: std::isfinite
#include <cstdint>  // Required for: std::uint32_t

#include "platform/Log.h"
#include "platform/prefs/PrefTextCodec.h"

namespace velmora::engine {

namespace {
// Every store's revisions come from this one count, so a changed store never shares a number
// with another store or an earlier content of its own; only never-written empty ones share 0.
std::atomic<std::uint64_t> revisionCount{0};

template <typename T>
T readAs(const PrefValue* value, const T& defaultValue) {
    if (value == nullptr) return defaultValue;
    const T* typed = std::get_if<T>(value);
    return typed ? *typed : defaultValue;
}
}  // namespace

MemoryPreferences::MemoryPreferences(const MemoryPreferences& other)
    : Preferences(other), values_(other.values_) {
    rebuildIndex();
    touch();
}

MemoryPreferences& MemoryPreferences::operator=(const MemoryPreferences& other) {
    if (this != &other) {
        values_ = other.values_;
        rebuildIndex();
        touch();
    }
    return *this;
}

void MemoryPreferences::touch() { revision_ = ++revisionCount; }

void MemoryPreferences::rebuildIndex() {
    index_.clear();
    for (auto& [key, value] : values_) index_.emplace(std::string_view(key), &value);
}

const PrefValue* MemoryPreferences::find(const std::string& key) const {
    const auto it = index_.find(std::string_view(key));
    return it == index_.end() ? nullptr : it->second;
}

int MemoryPreferences::getInt(const std::string& key, int defaultValue) const {
    return readAs<int>(find(key), defaultValue);
}

float MemoryPreferences::getFloat(const std::string& key, float defaultValue) const {
    return readAs<float>(find(key), defaultValue);
}

std::string MemoryPreferences::getString(const std::string& key,
                                         const std::string& defaultValue) const {
    return readAs<std::string>(find(key), defaultValue);
}

void MemoryPreferences::set(const std::string& key, PrefValue value) {
    if (holds(key, value)) return;  // the same value: the content, and so the revision, stay
    touch();
    const auto [it, inserted] = values_.insert_or_assign(key, std::move(value));
    if (inserted) index_.emplace(std::string_view(it->first), &it->second);
}

void MemoryPreferences::setInt(const std::string& key, int value) { set(key, value); }
void MemoryPreferences::setFloat(const std::string& key, float value) {
    if (acceptsFloat(key, value)) set(key, value);
}

bool MemoryPreferences::acceptsFloat(const std::string& key, float value) {
    if (std::isfinite(value)) return true;
    logWarning("prefs: '" + PrefTextCodec::escape(key) + "' was given " +
               (std::isnan(value) ? "NaN"
                : value > 0.0f    ? "+inf"
                                  : "-inf") +
               ", which is not stored; the key keeps what it held");
    return false;
}
void MemoryPreferences::setString(const std::string& key, const std::string& value) {
    set(key, value);
}

bool MemoryPreferences::hasKey(const std::string& key) const { return find(key) != nullptr; }

void MemoryPreferences::deleteKey(const std::string& key) {
    const auto it = values_.find(key);
    if (it == values_.end()) return;
    touch();
    index_.erase(std::string_view(it->first));
    values_.erase(it);
}

void MemoryPreferences::deleteAll() {
    if (!values_.empty()) touch();
    index_.clear();
    values_.clear();
}

bool MemoryPreferences::holds(const std::string& key, const PrefValue& value) const {
    const PrefValue* stored = find(key);
    if (stored == nullptr || stored->index() != value.index()) return false;
    if (const float* f = std::get_if<float>(&value)) {
        // Bit comparison: NaN equals itself, and 0.0 differs from -0.0.
        return std::bit_cast<std::uint32_t>(*f) ==
               std::bit_cast<std::uint32_t>(std::get<float>(*stored));
    }
    return *stored == value;
}

std::vector<std::pair<std::string, PrefValue>> MemoryPreferences::snapshot() const {
    return {values_.begin(), values_.end()};
}

}  // namespace velmora::engine
