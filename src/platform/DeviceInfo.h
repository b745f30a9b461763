#pragma once
// What the game may ask about the device, overridable from the command line so tests can
// play a 600 MB or a 1200 MB phone; and the rendering quality the game may set.
#include <string>

namespace velmora::engine {

struct DeviceInfo {
    int memoryMB = 2048;
    int screenWidth = 1280;
    int screenHeight = 720;
    float dpi = 160.0f;
    std::string platform = "headless";  // "desktop", "web" or "headless"
};

struct QualitySettings {
    // Textures are uploaded halved this many times: 0 full size, 2 a quarter, 3 an eighth.
    int masterTextureLimit = 0;
    int pixelLightCount = 2;
    bool shadows = true;
    int antiAliasing = 4;
    // Render resolution as a fraction of the window (1 = native).
    float resolutionScale = 1.0f;
    int targetFrameRate = 60;
    // A fixed render resolution in pixels (0: the window's own), and whether the game asked
    // for full screen with it.
    int resolutionWidth = 0;
    int resolutionHeight = 0;
    bool fullScreen = false;
};

}  // namespace velmora::engine
