#pragma once
// The engine's rendering side, as far as the core has one: the texture and sprite table,
// the ambient light and fog, and the trails, which it advances once per frame after the
// late hooks (so they see where the game left each object). Nothing here draws: the
// front ends read the scene's renderers, cameras and lights and these settings.
//
// Quality settings (Engine::quality) map onto drawing like this:
//   masterTextureLimit: textures are uploaded halved that many times (Texture::downsampled);
//   pixelLightCount: the first lights of pixelLights() are lit per pixel, the rest per vertex;
//   shadows: off means no light casts shadows (Light::castsShadows);
//   antiAliasing, resolutionScale: samples and render-target size of the front end.
#include <vector>

#include "platform/DeviceInfo.h"
#include "platform/EngineModule.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/TextureRegistry.h"

namespace velmora::engine {

class Light;
class Scene;

class RenderModule : public EngineModule {
public:
    TextureRegistry& textures() { return textures_; }
    const TextureRegistry& textures() const { return textures_; }
    RenderSettings& settings() { return settings_; }
    const RenderSettings& settings() const { return settings_; }

    // Records a point for every trail of the scene at the current game time.
    void endFrame(Engine& engine) override;

    // The lit lights of the scene that get per-pixel lighting: directional lights first,
    // then by intensity (creation order for ties), at most `quality.pixelLightCount`.
    static std::vector<Light*> pixelLights(const Scene& scene, const QualitySettings& quality);

private:
    TextureRegistry textures_;
    RenderSettings settings_;
};

// The render module of `engine`, or null when it has none.
RenderModule* renderOf(const Engine& engine);

}  // namespace velmora::engine
