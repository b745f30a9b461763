// Preferences in the browser's localStorage: one entry per key, typed values as text.
// Web build only (Emscripten); the JavaScript side is the handful of EM_JS calls below,
// each of which catches the browser's refusals and reports them as a result.
#ifdef __EMSCRIPTEN__

#include "platform/prefs/LocalStoragePreferences.h"

#include <emscripten/emscripten.h>  // Required for: EM_JS, EMSCRIPTEN_KEEPALIVE

#include <cmath>  // Required for: std::isfinite
#include <optional>
#include <utility>  // Required for: std::move

#include "platform/Log.h"
#include "platform/prefs/PrefTextCodec.h"

// The JavaScript below is no C++ for the formatter.
// clang-format off
// 1 when localStorage can be written here, 0 when the page has none or it is blocked.
EM_JS(int, velmora_storage_available, (), {
    try {
        var probe = '__velmora_probe__';
        window.localStorage.setItem(probe, '1');
        window.localStorage.removeItem(probe);
        return 1;
    } catch (e) {
        return 0;
    }
});

// Number of entries in localStorage (all of the origin's, not only ours).
EM_JS(int, velmora_storage_count, (), {
    try {
        return window.localStorage.length;
    } catch (e) {
        return 0;
    }
});

// Copies the name (which = 0) or the value (which = 1) of entry `index` as UTF-8 into
// out[0..capacity) when it fits; returns its length in bytes, or -1 when there is none.
EM_JS(int, velmora_storage_entry, (int index, int which, char* out, int capacity), {
    try {
        var name = window.localStorage.key(index);
        if (name == null) return -1;
        var text = which == 0 ? name : window.localStorage.getItem(name);
        if (text == null) return -1;
        var length = lengthBytesUTF8(text);
        if (out && length < capacity) stringToUTF8(text, out, capacity);
        return length;
    } catch (e) {
        return -1;
    }
});

// Stores one entry; 1 on success, 0 when the browser refused (quota, blocked storage).
EM_JS(int, velmora_storage_set, (const char* name, const char* value), {
    try {
        window.localStorage.setItem(UTF8ToString(name), UTF8ToString(value));
        return 1;
    } catch (e) {
        return 0;
    }
});

// Removes one entry, or every entry whose name starts with `name` when prefix is 1.
EM_JS(int, velmora_storage_remove, (const char* name, int prefix), {
    try {
        var wanted = UTF8ToString(name);
        if (!prefix) {
            window.localStorage.removeItem(wanted);
            return 1;
        }
        var doomed = [];
        for (var i = 0; i < window.localStorage.length; ++i) {
            var k = window.localStorage.key(i);
            if (k != null && k.indexOf(wanted) == 0) doomed.push(k);
        }
        doomed.forEach(function(k) { window.localStorage.removeItem(k); });
        return 1;
    } catch (e) {
        return 0;
    }
});
// clang-format on

namespace velmora::engine {

namespace {

// Name or value of localStorage entry `index` as UTF-8 bytes; nothing when it is gone.
std::optional<std::string> readEntry(int index, int which) {
    const int length = velmora_storage_entry(index, which, nullptr, 0);
    if (length < 0) return std::nullopt;
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    if (velmora_storage_entry(index, which, text.data(), length + 1) != length) return std::nullopt;
    text.resize(static_cast<std::size_t>(length));
    return text;
}

}  // namespace

std::unique_ptr<LocalStoragePreferences> LocalStoragePreferences::open(std::string prefix) {
    std::unique_ptr<LocalStoragePreferences> prefs(new LocalStoragePreferences(std::move(prefix)));
    prefs->load();
    return prefs;
}

LocalStoragePreferences::LocalStoragePreferences(std::string prefix) : prefix_(std::move(prefix)) {}

void LocalStoragePreferences::load() {
    available_ = velmora_storage_available() != 0;
    if (!available_) {
        logWarning(
            "prefs: this browser gives the page no localStorage; progress is kept for this visit "
            "only");
        return;
    }
    int unreadable = 0;
    const int count = velmora_storage_count();
    for (int i = 0; i < count; ++i) {
        const std::optional<std::string> name = readEntry(i, 0);
        if (!name || name->compare(0, prefix_.size(), prefix_) != 0) continue;
        const std::optional<std::string> key =
            PrefTextCodec::unescape(std::string_view(*name).substr(prefix_.size()));
        const std::optional<std::string> text = readEntry(i, 1);
        std::optional<PrefValue> value;
        if (key && text) value = PrefTextCodec::decodeValue(*text);
        // A NaN or an infinity is never written by the game: not a value to load.
        const float* f = value ? std::get_if<float>(&*value) : nullptr;
        if (f != nullptr && !std::isfinite(*f)) value.reset();
        if (!value) {
            ++unreadable;
            continue;
        }
        mirror().set(*key, std::move(*value));
    }
    if (unreadable > 0)
        logWarning("prefs: " + std::to_string(unreadable) + " localStorage entries under '" +
                   prefix_ + "' cannot be read and are ignored");
}

std::string LocalStoragePreferences::entryName(const std::string& key) const {
    return prefix_ + PrefTextCodec::escape(key);
}

void LocalStoragePreferences::lose(const std::string& what) {
    if (!available_) return;
    available_ = false;
    logError("prefs: localStorage refused to " + what +
             "; changes from now on are kept for this visit only");
}

void LocalStoragePreferences::persist(const std::string& key, const PrefValue& value) {
    if (!available_) return;
    const std::string text = PrefTextCodec::encodeValue(value);
    if (velmora_storage_set(entryName(key).c_str(), text.c_str()) == 0) lose("store '" + key + "'");
}

void LocalStoragePreferences::erase(const std::string& key) {
    if (available_ && velmora_storage_remove(entryName(key).c_str(), 0) == 0)
        lose("remove '" + key + "'");
}

void LocalStoragePreferences::eraseAll(bool /*mirrorHadKeys*/) {
    if (available_ && velmora_storage_remove(prefix_.c_str(), 1) == 0) lose("clear the progress");
}

}  // namespace velmora::engine

#endif  // __EMSCRIPTEN__
