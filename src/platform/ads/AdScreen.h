#pragma once
// Draws the local test networks as the player sees them, with the engine's retained user
// interface, so every front end shows them unchanged and scripts press their buttons by
// name. A canvas that survives scene loads and sorts above the game holds:
//   - one labelled placeholder ("TEST AD — banner") per visible banner, at its anchored
//     position and size, named as the game named the ad object;
//   - the full-screen advertisement as an opaque overlay under the ad's name, with its
//     countdown "adCountdown" and the buttons "adClose" (interstitials, once the countdown
//     ran out), "adSkip" and "adFinish" (videos; finish once the countdown ran out).
#include <cstdint>
#include <map>
#include <string>

namespace velmora::engine {

class Engine;
class GameObject;
class LocalAdBackend;
class LocalAdNetwork;

class AdScreen {
public:
    static constexpr int kSortOrder = 1000;
    static constexpr const char* kCanvasName = "AdCanvas";

    // Brings the canvas in line with what the networks show. Called once per frame.
    void sync(Engine& engine, LocalAdBackend& backend, const LocalAdNetwork& network);

private:
    GameObject& canvas(Engine& engine);
    GameObject& banner(Engine& engine, const std::string& name);
    // Returns whether any banner is up.
    bool syncBanners(Engine& engine, const LocalAdNetwork& network);
    void syncFullScreen(Engine& engine, LocalAdBackend& backend);

    GameObject* canvas_ = nullptr;
    std::map<std::string, GameObject*> banners_;
    GameObject* overlay_ = nullptr;
    std::string overlayLabel_;
    // The last look found no banner up (and hid every placeholder) at this revision of the
    // advertisements: until one of them changes, none can come up.
    bool noBanners_ = false;
    std::uint64_t noBannersAt_ = 0;
};

}  // namespace velmora::engine
