#pragma once
// Haptics through the browser's vibration call (web build). Where the browser has none
// (most desktop browsers, and phones' browsers that leave it out) a buzz does nothing.
#include "platform/haptics/Haptics.h"

namespace velmora::web {

class WebHaptics : public engine::Haptics {
public:
    void vibrate(int milliseconds) override;
};

}  // namespace velmora::web
