#pragma once
// Typed preference values and keys as text, for stores that hold strings only (the
// browser's localStorage, see LocalStoragePreferences). A value keeps its type in a
// one-letter tag: "i:-12", "f:0.3", "s:Ana". Floats come back bit for bit: finite values
// and infinities as the shortest decimal that reads back the same, NaN as its bits in hex
// ("f:nan:7fc00000"). Keys and string values may hold any bytes: valid UTF-8 stays as it
// is (readable in the browser's tools) and everything a UTF-8 text cannot carry whole (NUL
// and other control bytes, broken sequences) is written %XX, with '%' itself as %25.
#include <optional>
#include <string>
#include <string_view>

#include "platform/prefs/Preferences.h"

namespace velmora::engine {

class PrefTextCodec {
public:
    // The text of `value`, tag included.
    static std::string encodeValue(const PrefValue& value);
    // The value of a text made by encodeValue; nothing when the text is not one (a foreign
    // or damaged entry).
    static std::optional<PrefValue> decodeValue(std::string_view text);

    // Any bytes as valid UTF-8 text without control characters.
    static std::string escape(std::string_view bytes);
    // The bytes of an escaped text; nothing when a '%' is not followed by two hex digits.
    static std::optional<std::string> unescape(std::string_view text);
};

}  // namespace velmora::engine
