// Haptics through the browser's vibration call.
#include "app/web/WebHaptics.h"

#include <emscripten/emscripten.h>  // Required for: EM_JS

// The JavaScript below is no C++ for the formatter.
// clang-format off
// navigator.vibrate where it exists; a page without it, or a browser refusing (no user
// gesture yet), changes nothing.
EM_JS(void, velmora_vibrate, (int milliseconds), {
    if (typeof navigator !== 'undefined' && typeof navigator.vibrate === 'function') {
        try { navigator.vibrate(milliseconds); } catch (e) {}
    }
});
// clang-format on

namespace velmora::web {

void WebHaptics::vibrate(int milliseconds) {
    if (milliseconds > 0) velmora_vibrate(milliseconds);
}

}  // namespace velmora::web
