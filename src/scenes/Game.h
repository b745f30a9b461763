#pragma once
// The game's set-up on an engine: the modules it needs (user interface, physics, audio,
// rendering), the class-wide fields of every game class, the tuning data, the scenes, and
// the first scene loaded. Every front end (desktop, web, headless) and the tests call it
// once on a fresh engine.
#include <string>

#include "platform/ads/AdConfig.h"

namespace velmora {

namespace engine {
class Engine;
}

struct GameOptions {
    // Folder of the tuning files; empty: the build's asset folder (VELMORA_ASSET_DIR).
    std::string assetDir;
    // The court file itself, when not <assetDir>/court.json.
    std::string courtFile;
    // Load the match scene "ZadUdevev" at once (false: only register the scenes).
    bool loadMatchScene = true;
    // Start at the start-up scene (the splash, then the match scene 4 s later) instead.
    bool boot = false;
    // The local test networks' settings. By default they fill nothing, so no advertisement
    // covers the screens; the desktop and web programs ask for fill=1.
    engine::AdConfig ads = quietAds();

    static engine::AdConfig quietAds() {
        engine::AdConfig c;
        c.fill = 0.0;
        return c;
    }
};

// Installs the game on `engine`. Modules already present (a front end's audio with a real
// device, say) are kept. A bad court file is logged with its file and field, and the
// match scene is then not registered; returns false in that case.
bool installGame(engine::Engine& engine, const GameOptions& options = {});

}  // namespace velmora
