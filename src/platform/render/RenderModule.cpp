/*
 * Feeds each trail component its object's position at the end of a frame while the engine is
 * presenting, and ranks a scene's lit lights for per-pixel lighting. The ranking is worked out
 * afresh from the scene on each call.
 */
#include "platform/render/RenderModule.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/render/Light.h"
#include "platform/render/TrailRenderer.h"

namespace velmora::engine {

void RenderModule::endFrame(Engine& engine) {
    // Trails are only ever drawn: with nobody watching they keep no points.
    if (!engine.presenting()) return;
    const double now = engine.time().time;
    engine.scene().forEachComponent<TrailRenderer>(
        [now](TrailRenderer* t) { t->record(t->transform().position(), now); });
}

std::vector<Light*> RenderModule::pixelLights(const Scene& scene, const QualitySettings& quality) {
    std::vector<Light*> lit;
    for (Light* l : scene.findComponents<Light>())
        if (l->isLit()) lit.push_back(l);
    // The sort is stable, so lights of equal rank keep the order the scene listed them in and the
    // cut below picks the same ones each time.
    std::stable_sort(lit.begin(), lit.end(), [](const Light* a, const Light* b) {
        const bool da = a->type == LightType::Directional, db = b->type == LightType::Directional;
        if (da != db) return da;
        return a->intensity > b->intensity;
    });
    // A negative count keeps none, and the min stops resize from padding the list with null
    // pointers.
    lit.resize(
        std::min(lit.size(), static_cast<std::size_t>(std::max(0, quality.pixelLightCount))));
    return lit;
}

RenderModule* renderOf(const Engine& engine) { return engine.module<RenderModule>(); }

}  // namespace velmora::engine
