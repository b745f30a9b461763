#pragma once
// The start-up scene: the services controller AdsManagerCode (with the camera the quality
// rules fit to 16:9) and the splash screen, a title and a loading bar over the 4 s before
// the match scene "ZadUdevev" loads.
namespace velmora {

namespace engine {
class Scene;
}  // namespace engine

class AdsManagerCode;

inline constexpr const char* kStartupSceneName = "Startup";

void buildStartupScene(engine::Scene& scene);

// The controller object "AdsManagerCode" with the game's advertising configuration (local
// test network, test identifiers, debug lines on). `runsBoot` false: the controller serves
// a match scene the program opened itself, without the boot's timers.
AdsManagerCode& buildServicesController(engine::Scene& scene, bool runsBoot);

}  // namespace velmora
