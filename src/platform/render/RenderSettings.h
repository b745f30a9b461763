#pragma once
// Scene-wide lighting the front ends apply to every lit surface: the ambient colour and
// the fog. The render module owns one set for the running game.
#include <algorithm>
#include <cmath>

#include "platform/Math.h"

namespace velmora::engine {

enum class FogMode { Linear, Exponential };

struct RenderSettings {
    Color ambientLight{0.2f, 0.2f, 0.2f, 1.0f};
    bool fog = false;
    FogMode fogMode = FogMode::Linear;
    Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    float fogDensity = 0.01f;  // per metre, exponential fog
    float fogStart = 0.0f;     // metres, linear fog
    float fogEnd = 300.0f;

    // Share of a surface's own colour left at `distance` metres from the camera (1 without
    // fog); the rest is fog colour.
    float fogVisibility(float distance) const {
        if (!fog) return 1.0f;
        if (fogMode == FogMode::Exponential)
            return std::clamp(std::exp(-fogDensity * std::max(0.0f, distance)), 0.0f, 1.0f);
        if (fogEnd <= fogStart) return distance < fogStart ? 1.0f : 0.0f;
        return std::clamp((fogEnd - distance) / (fogEnd - fogStart), 0.0f, 1.0f);
    }
};

}  // namespace velmora::engine
