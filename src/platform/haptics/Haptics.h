#pragma once
// The device's vibration motor, as an engine module: the game asks for a buzz of a length
// and the front end passes it on (the browser's vibration call on a phone) or has none
// (the desktop adds no module, so the asks go nowhere). Asks are fire-and-forget.
#include "platform/EngineModule.h"

namespace velmora::engine {

class Engine;

class Haptics : public EngineModule {
public:
    // One buzz of `milliseconds` (> 0); a buzz still running is replaced.
    virtual void vibrate(int milliseconds) = 0;
};

// The engine's haptics module, or nullptr when the front end has none.
Haptics* hapticsOf(const Engine& engine);

}  // namespace velmora::engine
