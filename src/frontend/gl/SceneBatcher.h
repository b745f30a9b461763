#pragma once
// Turns the scene's mesh renderers into a few GPU batches: every root object's shown
// meshes are merged into one batch per texture, transparency and shadow casting, with
// world positions and material colours baked into the vertices. A root is rebuilt only in
// a frame where something under it changed (a pose, a material, a shown flag), so the
// static hall and court cost a handful of draw calls and no per-frame work, while a moving
// striker is re-made each frame it moves (a few thousand vertices).
//
// Strikers and the shuttle's skirt are drawn as the renderer's own models (ModelKinds.h).
// Small spheres, capsules and cylinders, and every plane, use lighter geometry (Shapes).
//
// With a sun, each batch's triangles that no static shadow can fall on (ShadowReach) come
// first and the others after: the renderer reads the shadow map for the second part only.
// A still root is tested triangle by triangle, and its big boxes and planes a shadow may
// reach are cut where the shadow's edge crosses them (ShadowCuts), so only the shadow's
// strip is read; what moves is tested batch by batch, as it is rebuilt so often.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "frontend/gl/GeometryBuilder.h"
#include "frontend/gl/GpuMesh.h"
#include "frontend/gl/Mat4.h"
#include "frontend/gl/ShadowReach.h"
#include "frontend/gl/SwingLatch.h"
#include "platform/render/Texture.h"

namespace velmora::engine {
class GameObject;
class Scene;
}  // namespace velmora::engine

namespace velmora::frontend {

struct SceneBatch {
    std::shared_ptr<engine::Texture> texture;  // null: untextured
    bool transparent = false;
    bool castShadows = true;
    // Its root has not changed since it was first built (the hall, the court): its
    // shadow is drawn once into the static shadow map.
    bool isStatic = true;
    GpuMesh mesh;
    engine::Vec3 boundsMin{};
    engine::Vec3 boundsMax{};
    std::size_t vertexCount = 0;
    // The indices before this one never lie in a static shadow; the rest may.
    std::size_t shadedFrom = 0;

    engine::Vec3 centre() const { return (boundsMin + boundsMax) * 0.5f; }
    // Squared distance from `eye` to the bounds' farthest corner.
    float farthestFrom(engine::Vec3 eye) const {
        const engine::Vec3 d{
            std::max(std::abs(eye.x - boundsMin.x), std::abs(eye.x - boundsMax.x)),
            std::max(std::abs(eye.y - boundsMin.y), std::abs(eye.y - boundsMax.y)),
            std::max(std::abs(eye.z - boundsMin.z), std::abs(eye.z - boundsMax.z))};
        return d.sqrLength();
    }
};

class SceneBatcher {
public:
    // World size (metres) under which round primitives use the lighter geometry.
    static constexpr float kSmallObjectSize = 0.8f;
    // Metres a side of the cells big surfaces are tested in for static shadows.
    static constexpr float kShadowCell = 1.0f;
    // Sorting out the sunlit triangles pays on a software GL (the desktop's llvmpipe), where
    // every pixel's read of the map costs; a phone's GPU reads it for next to nothing, and
    // the page is weighed by its bytes (the sorting is 8 KB of it): the web leaves it out.
#ifdef __EMSCRIPTEN__
    static constexpr bool kSortByShadowReach = false;
#else
    static constexpr bool kSortByShadowReach = true;
#endif

    // Brings the batches up to date with the scene. `sun`: where the light of the static
    // shadow map travels, null when there is no such map.
    void update(const engine::Scene& scene, const engine::Vec3* sun = nullptr);
    // The box around the static opaque geometry (the shadow map is fitted to it); false
    // when nothing static is drawn.
    bool staticBounds(engine::Vec3& lo, engine::Vec3& hi) const {
        lo = staticMin_;
        hi = staticMax_;
        return staticMin_.x <= staticMax_.x;
    }
    // The texels on the shadow map's longer side the reach allows for (SceneRenderer's map).
    void setShadowMapTexels(int texels) { shadowMapTexels_ = texels; }
    // Every batch with triangles, in root creation order.
    const std::vector<const SceneBatch*>& batches() const { return list_; }
    // Roots rebuilt by the last update, and the bytes of vertices and indices it sent.
    int rebuiltRoots() const { return rebuilt_; }
    long uploadedBytes() const { return uploadedBytes_; }
    // Raised whenever the set of static batches or one of them changes.
    std::uint64_t staticGeneration() const { return staticGeneration_; }
    void clear();

private:
    struct RootState {
        std::uint64_t hash = 0;
        std::vector<std::unique_ptr<SceneBatch>> batches;
        int changedFrames = 0;  // frames in a row with a rebuild
        int builds = 0;
        bool seen = false;
        // Holds a body or an animated figure: drawn as moving from its first build, so it
        // never joins the static shadows only to leave them at its first step.
        bool mover = false;
    };
    struct Collected;
    struct Pending;

    static void collect(const engine::GameObject& object, const Mat4& parentWorld, Collected& out);
    // Returns the bytes sent to the GPU. `still`: the root is static, so each of its
    // triangles is tested against the shadows' reach (a moving one is tested per object).
    long rebuild(const Collected& items, RootState& state, bool still) const;
    // Sets the static box and the shadows' reach from the roots that are static after this
    // frame; true when the reach changed.
    bool refit(const std::vector<Pending>& roots, const engine::Vec3* sun);
    // Whether any of the root's batches is drawn into the shadow map.
    static bool castsShadows(const RootState& state);

    std::unordered_map<const engine::GameObject*, RootState> roots_;
    std::vector<const SceneBatch*> list_;
    int rebuilt_ = 0;
    long uploadedBytes_ = 0;
    std::uint64_t staticGeneration_ = 0;
    ShadowReach reach_;
    bool hadSun_ = false;
    engine::Vec3 sun_{};
    int shadowMapTexels_ = 1024;
    engine::Vec3 staticMin_{1e30f, 1e30f, 1e30f};
    engine::Vec3 staticMax_{-1e30f, -1e30f, -1e30f};
    SwingLatch swings_;  // the strikers' swings, drawn whole
};

}  // namespace velmora::frontend
