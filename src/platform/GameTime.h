#pragma once
// Game clocks, all driven by the engine's injected advance(): nothing here reads the
// wall clock. Game time stops while the time scale is 0; real time never does.
#include <cstdint>

namespace velmora::engine {

struct GameTime {
    // Length of the fixed physics step, seconds.
    static constexpr float kFixedDeltaTime = 0.02f;
    // Longest frame the engine accepts; a longer one is clamped so physics can't spiral.
    static constexpr float kMaxFrameTime = 0.25f;

    float timeScale = 1.0f;
    // Scaled frame time in seconds (the fixed step while physics hooks run).
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    // Game seconds since start (scaled).
    double time = 0.0;
    // Real seconds since start (unscaled, never stops).
    double realtimeSinceStartup = 0.0;
    double fixedTime = 0.0;
    std::int64_t frameCount = 0;
    bool inFixedStep = false;
};

}  // namespace velmora::engine
