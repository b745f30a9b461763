#pragma once
// Haptics that keep every ask in order instead of buzzing, for the headless runner and the
// tests: what the game would have felt, frame by frame.
#include <vector>

#include "platform/haptics/Haptics.h"

namespace velmora::engine {

class RecordingHaptics : public Haptics {
public:
    void vibrate(int milliseconds) override;
    // The lengths asked for, milliseconds, oldest first.
    const std::vector<int>& calls() const { return calls_; }
    void clear() { calls_.clear(); }

private:
    std::vector<int> calls_;
};

}  // namespace velmora::engine
