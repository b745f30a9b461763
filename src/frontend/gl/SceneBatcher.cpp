/*
 * Turns the objects of a scene into batches of triangles, kept per root object and rebuilt when
 * something drawn under that root changes. Each update first collects every visible root and
 * hashes what it would draw, then lets refit() measure the still roots if the static shadows or
 * the sun changed, and then rebuilds. That order matters, because rebuild() sorts triangles by the
 * shadow reach that refit() sets. Roots start as still unless they hold a mover, and become
 * dynamic for good at their first change. list_ points at batches owned by roots_, so it is
 * refilled at every update.
 */
#include "frontend/gl/SceneBatcher.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <optional>
#include <tuple>

#include "frontend/gl/Fnv1a.h"
#include "frontend/gl/ModelKinds.h"
#include "frontend/gl/ShadowCuts.h"
#include "frontend/gl/ShadowMap.h"
#include "frontend/gl/Shapes.h"
#include "frontend/gl/StrikerFigure.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Rigidbody.h"
#include "platform/Scene.h"
#include "platform/anim/Animator.h"
#include "platform/render/MeshRenderer.h"

namespace velmora::frontend {

using engine::GameObject;
using engine::Material;
using engine::MeshRenderer;

namespace {

const Material& materialOf(const engine::Renderer* r) {
    // One shared default stands in for a missing material, so callers can read the fields without
    // a null check.
    static const Material kDefault("default");
    return r && r->sharedMaterial() ? *r->sharedMaterial() : kDefault;
}

// A change of any drawn value changes the root's hash.
void hashMaterial(Fnv1a& h, const engine::Renderer* r) {
    const Material& m = materialOf(r);
    // The renderer's address counts too, so swapping one part for another that looks the same
    // still changes the hash, and a missing figure part differs from a present one. The texture
    // counts by address only, so new pixels in the same texture cause no rebuild.
    h.value(r);
    h.value(m.color);
    h.value(m.emission);
    h.value(m.mainTexture.get());
    h.value(m.unlit);
    h.value(m.transparent);
    if (r) {
        h.value(r->castShadows);
        h.value(r->receiveShadows);
    }
}

SurfacePaint paintOf(const engine::Renderer& r, float shade = 1.0f) {
    const Material& m = materialOf(&r);
    SurfacePaint p;
    // Shade darkens the colour but leaves alpha and emission as the material has them.
    p.color = {m.color.r * shade, m.color.g * shade, m.color.b * shade, m.color.a};
    p.emission = m.emission;
    p.flags = static_cast<std::uint8_t>((m.unlit ? LitVertex::kUnlit : 0) |
                                        (r.receiveShadows ? LitVertex::kReceiveShadows : 0));
    return p;
}

const engine::MeshData& skirtCone() {
    // Made once, so its address stays the same from frame to frame; collect() hashes that address,
    // and a fresh cone each time would look like a change.
    static const engine::MeshData cone = Shapes::cone(0.5f, 0.16f, -1.0f, 1.0f, 18, 9);
    return cone;
}

float largestAxis(const Mat4& m) {
    // The length of a matrix column is the scale along that local axis, so a scale of 0.2, 1, 0.2
    // gives 1 whatever the rotation.
    return std::max({m.column(0).length(), m.column(1).length(), m.column(2).length()});
}

// The geometry drawn for a mesh renderer: the skirt's cone, a lighter primitive for
// small round objects and planes, or the mesh itself.
const engine::MeshData* geometryFor(const GameObject& o, const engine::Mesh& mesh,
                                    const Mat4& world, bool& doubleSided) {
    doubleSided = false;
    const auto type = mesh.primitiveType();
    if (!type) return &mesh.data();
    if (o.name() == ModelKinds::kShuttleSkirt && *type == engine::PrimitiveType::Cylinder) {
        doubleSided = true;
        return &skirtCone();
    }
    if (o.name() == ModelKinds::kSpectator || o.name() == ModelKinds::kSpectatorHead)
        if (const engine::MeshData* crowd = Shapes::crowdDetail(*type)) return crowd;
    // Converts scale into size: a sphere is taken as 1 across and other primitives as 2. At a
    // scale of 0.3 a sphere counts as 0.3 and a cylinder as 0.6. Where no lighter version exists,
    // the mesh itself is drawn.
    const float extent = *type == engine::PrimitiveType::Sphere ? 1.0f : 2.0f;
    const bool small = largestAxis(world) * extent < SceneBatcher::kSmallObjectSize;
    if (*type == engine::PrimitiveType::Plane || small)
        if (const engine::MeshData* low = Shapes::lowDetail(*type)) return low;
    return &mesh.data();
}

const MeshRenderer* partRenderer(const GameObject* part) {
    // Null, inactive and disabled parts all come back as null, so callers have a single case to
    // handle.
    if (!part || !part->activeSelf()) return nullptr;
    const MeshRenderer* r = part->getComponent<MeshRenderer>();
    return r && r->enabled() ? r : nullptr;
}

const GameObject* directChild(const GameObject& o, std::string_view name) {
    for (const GameObject* c : o.children())
        if (c->name() == name) return c;
    return nullptr;
}

}  // namespace

bool SceneBatcher::castsShadows(const RootState& state) {
    // False for a root without batches. update() uses this to tell whether the static shadows lose
    // anything when the root moves or goes.
    return std::any_of(state.batches.begin(), state.batches.end(),
                       [](const auto& b) { return b->castShadows && !b->transparent; });
}

// What one walk over a root found, with the hash that decides on a rebuild. It holds plain
// pointers into the scene, so it must not outlive the update that made it.
struct SceneBatcher::Collected {
    struct MeshItem {
        const MeshRenderer* renderer = nullptr;
        Mat4 world;
        const engine::MeshData* data = nullptr;
        std::optional<engine::PrimitiveType> primitive;
        bool doubleSided = false;
        // A closed convex shape or a flat one: it cannot shade itself.
        bool convex() const { return primitive && !doubleSided; }
    };
    struct FigureItem {
        Mat4 world;
        FigurePose pose;
        FigureDimensions dims;
        const MeshRenderer* parts[4] = {nullptr, nullptr, nullptr,
                                        nullptr};  // body, head, handle, strings
    };
    std::vector<MeshItem> meshes;
    std::vector<FigureItem> figures;
    Fnv1a hash;
    SwingLatch* swings = nullptr;
    bool mover = false;  // a body or a striker's figure somewhere under the root
    double now = 0.0;    // game seconds
};

void SceneBatcher::collect(const GameObject& o, const Mat4& parentWorld, Collected& out) {
    // Stops the whole branch: children of a hidden or destroyed object are not drawn either.
    if (!o.activeSelf() || o.isDestroyed()) return;
    const engine::Transform& t = o.transform();
    const Mat4 world =
        parentWorld * Mat4::trs(t.localPosition(), t.localRotation(), t.localScale());

    bool figure = false;
    if (o.getComponent<engine::Rigidbody>()) out.mover = true;
    if (const engine::Animator* animator = o.getComponent<engine::Animator>()) {
        const GameObject* body = directChild(o, ModelKinds::kFigureBody);
        // An animator alone does not make a figure; it takes a direct child with the body's name
        // and an enabled renderer. Otherwise the children are drawn as ordinary meshes.
        if (const MeshRenderer* bodyRenderer = partRenderer(body)) {
            figure = true;
            Collected::FigureItem f;
            f.world = world;
            f.parts[0] = bodyRenderer;
            f.parts[1] = partRenderer(directChild(o, ModelKinds::kFigureHead));
            f.parts[2] = partRenderer(directChild(o, ModelKinds::kRacketHandle));
            f.parts[3] = partRenderer(directChild(o, ModelKinds::kRacketHead));
            const GameObject* head = directChild(o, ModelKinds::kFigureHead);
            const GameObject* racketHead = directChild(o, ModelKinds::kRacketHead);
            const GameObject* handle = directChild(o, ModelKinds::kRacketHandle);
            // A missing head is assumed one unit above the body with a size of 0.24, and missing
            // racket parts get a zero scale, so a figure can be measured from its body alone.
            f.dims = FigureDimensions::measure(
                body->transform().localPosition(), body->transform().localScale(),
                head ? head->transform().localPosition()
                     : body->transform().localPosition() + engine::Vec3{0, 1.0f, 0},
                head ? head->transform().localScale() : engine::Vec3{0.24f, 0.24f, 0.24f},
                racketHead ? racketHead->transform().localScale() : engine::Vec3{},
                handle ? handle->transform().localScale() : engine::Vec3{});
            if (animator->enabled()) {
                const SwingLatch::Shown shown =
                    out.swings ? out.swings->show(*animator, out.now)
                               : SwingLatch::Shown{animator->pose(), animator->stateTime()};
                f.pose = StrikerPose::at(shown.kind, shown.seconds);
            } else {
                f.pose = StrikerPose::rest();
            }
            out.hash.value(f.world);
            // The pose is part of the hash, so a swinging figure is rebuilt in each frame that
            // changes its pose, and one at rest is left alone.
            out.hash.value(f.pose);
            out.hash.value(f.dims);
            for (const MeshRenderer* p : f.parts) hashMaterial(out.hash, p);
            out.figures.push_back(f);
            out.mover = true;
        }
    }

    if (const MeshRenderer* r = o.getComponent<MeshRenderer>(); r && r->enabled() && r->mesh) {
        Collected::MeshItem item;
        item.renderer = r;
        item.world = world;
        item.data = geometryFor(o, *r->mesh, world, item.doubleSided);
        item.primitive = r->mesh->primitiveType();
        // The geometry counts by address, so a switch between a primitive and its lighter version
        // is noticed as a change.
        out.hash.value(item.data);
        out.hash.value(world);
        hashMaterial(out.hash, r);
        out.meshes.push_back(item);
    }
    for (const GameObject* child : o.children()) {
        // These children are already drawn as part of the figure; going into them would draw their
        // plain meshes on top of it.
        if (figure && ModelKinds::isFigurePart(child->name())) continue;
        collect(*child, world, out);
    }
}

namespace {

using BatchKey = std::tuple<const engine::Texture*, bool, bool>;

// One batch's triangles as they are made, each marked whether a static shadow may fall on it.
struct Part {
    GeometryBuilder geometry;
    std::vector<std::uint8_t> shaded;  // per triangle

    std::size_t triangles() const { return geometry.indices().size() / 3; }
    // Marks the triangles from `first` on: shaded where one of `near` may shade them (with
    // `each`, tested triangle by triangle), they take shadows and face the light.
    void mark(std::size_t first, const ShadowReach& reach, const std::vector<int>& near, bool each,
              engine::Vec3 toLight) {
        const std::vector<LitVertex>& v = geometry.vertices();
        const std::vector<std::uint32_t>& idx = geometry.indices();
        // Triangles added earlier without a mark are filled in as sunlit, so the flags stay one
        // per triangle. Calls must therefore go forward through the geometry: a smaller `first`
        // would cut off flags already set.
        shaded.resize(first, 0);
        for (std::size_t t = first; t * 3 < idx.size(); ++t) {
            const LitVertex& a = v[idx[t * 3]];
            const LitVertex& b = v[idx[t * 3 + 1]];
            const LitVertex& c = v[idx[t * 3 + 2]];
            const auto sunward = [&](const LitVertex& p) {
                return p.nx * toLight.x + p.ny * toLight.y + p.nz * toLight.z > 0.0f;
            };
            // An unlit surface, or one that takes no shadow, shows none; the sun puts no
            // light where it meets a surface edge-on or from behind.
            const bool takes =
                (a.flags & LitVertex::kReceiveShadows) && !(a.flags & LitVertex::kUnlit);
            // One corner facing the sun is enough, since the normals may differ across a triangle.
            // With nothing in `near` every triangle counts as sunlit.
            bool s = !near.empty() && takes && (sunward(a) || sunward(b) || sunward(c));
            if (s && each)
                s = reach.mayShade({a.px, a.py, a.pz}, {b.px, b.py, b.pz}, {c.px, c.py, c.pz},
                                   near);
            shaded.push_back(s ? 1 : 0);
        }
    }
    // The box around the vertices from `first` on.
    void boundsFrom(std::size_t first, engine::Vec3& lo, engine::Vec3& hi) const {
        const std::vector<LitVertex>& v = geometry.vertices();
        // Widens the box it is given instead of starting afresh, so callers begin with an inverted
        // one.
        for (std::size_t k = first; k < v.size(); ++k) {
            lo = {std::min(lo.x, v[k].px), std::min(lo.y, v[k].py), std::min(lo.z, v[k].pz)};
            hi = {std::max(hi.x, v[k].px), std::max(hi.y, v[k].py), std::max(hi.z, v[k].pz)};
        }
    }
};

// Sorts the geometry of one root into parts that can each be drawn in one go: same texture, same
// transparency, same shadow casting. The map keeps its references valid while new keys are added.
struct Builders {
    std::map<BatchKey, Part> byKey;
    std::map<BatchKey, std::shared_ptr<engine::Texture>> textures;

    Part& of(const engine::Renderer& r) {
        const Material& m = materialOf(&r);
        const bool transparent = m.transparent;
        // A transparent surface never counts as a caster, whatever its renderer says, so the two
        // flags are never both true.
        const BatchKey key{m.mainTexture.get(), transparent, r.castShadows && !transparent};
        // The key holds a bare pointer; this shared one keeps the texture alive until the finished
        // batch takes it over.
        textures[key] = m.mainTexture;
        return byKey[key];
    }
};

// Receives the pieces of a striker's figure and files each under the batch of the renderer it
// takes its look from. It keeps references to the builders and the parts, so it must not outlive
// the rebuild that made it.
class FigureBuilder : public FigureSink {
public:
    FigureBuilder(Builders& builders, const Mat4& world, const MeshRenderer* const (&parts)[4])
        : builders_(builders), world_(world), parts_(parts) {}

    void add(FigurePart part, const engine::MeshData& mesh, const Mat4& local, float shade,
             bool doubleSided) override {
        const MeshRenderer* source = nullptr;
        switch (part) {
            case FigurePart::Uniform:
                source = parts_[0];
                break;
            case FigurePart::Skin:
                source = parts_[1] ? parts_[1] : parts_[0];
                break;
            case FigurePart::Shoe:
                source = parts_[2] ? parts_[2] : parts_[0];
                break;
            case FigurePart::Frame:
                source = parts_[2];
                break;
            case FigurePart::Strings:
                source = parts_[3];
                break;
        }
        // Skin and shoes fall back to the body's renderer, but the racket's frame and strings do
        // not: without their own renderer they are left out.
        if (!source) return;
        SurfacePaint paint = paintOf(*source, shade);
        // Without a head the source is the body, whose colour belongs to the uniform, so the skin
        // gets a fixed tone instead.
        if (part == FigurePart::Skin && !parts_[1]) paint.color = {0.93f, 0.76f, 0.62f, 1.0f};
        // Shoes take only flags, emission and texture from their source; the colour is their own
        // dark one.
        if (part == FigurePart::Shoe)
            paint.color = {0.12f * shade, 0.1f * shade, 0.1f * shade, 1.0f};
        builders_.of(*source).geometry.append(mesh, world_ * local, paint, doubleSided);
    }

private:
    Builders& builders_;
    Mat4 world_;
    const MeshRenderer* const (&parts_)[4];
};

// The corners' box of a mesh's own bounds placed by `world`.
void placedBounds(const engine::MeshData& mesh, const Mat4& world, engine::Vec3& lo,
                  engine::Vec3& hi) {
    // Goes through every vertex, so a rotated mesh gets a tight box. A mesh without vertices
    // leaves lo and hi as they were.
    for (const engine::Vec3& p : mesh.positions) {
        const engine::Vec3 w = world.transformPoint(p);
        lo = {std::min(lo.x, w.x), std::min(lo.y, w.y), std::min(lo.z, w.z)};
        hi = {std::max(hi.x, w.x), std::max(hi.y, w.y), std::max(hi.z, w.z)};
    }
}

}  // namespace

// A root between the collecting pass and the building pass. `state` points into roots_, so no
// entry may be erased before the builds are done.
struct SceneBatcher::Pending {
    Collected items;
    RootState* state = nullptr;
    bool changed = false;
    bool still = false;  // static once this frame's builds are done
};

// Makes the root's batches anew from the collected items and returns the bytes sent to the GPU.
// `still` chooses the fine shadow test, which is too dear for something rebuilt often.
long SceneBatcher::rebuild(const Collected& items, RootState& state, bool still) const {
    Builders builders;
    const engine::Vec3 toLight = sun_ * -1.0f;
    // Without a sun or without casters the shadow test is skipped altogether.
    const bool reach = kSortByShadowReach && hadSun_ && !reach_.empty();
    std::vector<int> near;
    // Latest made first: scenes build the large surfaces first and lay smaller things on
    // them (the court on the floor, the lines on the court), so drawn in this order the
    // depth test spares the shading of the covered pixels.
    for (auto it = items.meshes.rbegin(); it != items.meshes.rend(); ++it) {
        Part& part = builders.of(*it->renderer);
        const engine::MeshData* data = it->data;
        if (!reach || !still) {
            part.geometry.append(*data, it->world, paintOf(*it->renderer), it->doubleSided);
            continue;
        }
        // A still root is tested object by object and triangle by triangle, once.
        const std::size_t firstVertex = part.geometry.vertices().size();
        const std::size_t firstTriangle = part.triangles();
        // The inverted box doubles as a sign that nothing was measured yet: if lo.x is still above
        // hi.x after the append, the bounds and nearby casters are looked up there.
        engine::Vec3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
        std::optional<engine::MeshData> cut;
        // A big box or plane some shadow may reach is parted along its edges.
        if (it->primitive && !it->doubleSided &&
            (*it->primitive == engine::PrimitiveType::Cube ||
             *it->primitive == engine::PrimitiveType::Plane)) {
            placedBounds(*data, it->world, lo, hi);
            // The renderer is passed along because refit() records the same pointer as the owner
            // of its casters.
            reach_.castersNear(lo, hi, it->renderer, near);
            if (!near.empty())
                cut = ShadowCuts::along(*it->primitive, it->world, reach_, near, toLight,
                                        kShadowCell);
            // `cut` owns the parted mesh and lives to the end of this pass, so `data` may point
            // into it.
            if (cut) data = &*cut;
        }
        part.geometry.append(*data, it->world, paintOf(*it->renderer), it->doubleSided);
        if (lo.x > hi.x) {
            part.boundsFrom(firstVertex, lo, hi);
            reach_.castersNear(lo, hi, it->renderer, near);
        }
        part.mark(firstTriangle, reach_, near, true, toLight);
    }
    for (const auto& f : items.figures) {
        FigureBuilder sink(builders, f.world, f.parts);
        StrikerFigure::build(f.pose, f.dims, sink);
    }
    // What moves is rebuilt often: each of its batches is tested as a whole.
    if (reach && !still) {
        for (auto& [key, part] : builders.byKey) {
            reach_.castersNear(part.geometry.boundsMin(), part.geometry.boundsMax(), nullptr, near);
            // Nearness is decided for the whole batch, but mark() still checks each triangle for
            // facing the sun and taking shadows.
            if (!near.empty()) part.mark(0, reach_, near, false, toLight);
        }
    }
    // update() counts this change before calling, so the upload is told of frequent changes from
    // the third changed frame in a row. A rebuild for new shadows alone arrives with the count at
    // 0.
    const bool everyFrame = state.changedFrames > 2;
    // Old batches are kept aside for their buffers; those still left when the function returns are
    // destroyed with this vector.
    std::vector<std::unique_ptr<SceneBatch>> previous = std::move(state.batches);
    state.batches.clear();
    long bytes = 0;
    std::vector<std::uint32_t> ordered;
    for (auto& [key, part] : builders.byKey) {
        const GeometryBuilder& builder = part.geometry;
        if (builder.empty()) continue;
        std::unique_ptr<SceneBatch> batch;
        // Reuse GPU buffers of an earlier batch where one is left.
        if (!previous.empty()) {
            batch = std::move(previous.back());
            previous.pop_back();
        } else {
            batch = std::make_unique<SceneBatch>();
        }
        batch->texture = builders.textures[key];
        batch->transparent = std::get<1>(key);
        batch->castShadows = std::get<2>(key);
        batch->boundsMin = builder.boundsMin();
        batch->boundsMax = builder.boundsMax();
        batch->vertexCount = builder.vertices().size();
        // The sunlit triangles first, then those a shadow may reach, each in the order they
        // were made: the few shaded ones drawn last mostly fall behind what is already there.
        // Unmarked: no caster reaches anything, or (kSortByShadowReach off) all may be shaded.
        part.shaded.resize(part.triangles(), kSortByShadowReach ? 0 : 1);
        const std::vector<std::uint32_t>& idx = builder.indices();
        const auto sunlit = static_cast<std::size_t>(
            std::count(part.shaded.begin(), part.shaded.end(), std::uint8_t{0}));
        // Counted in indices, not triangles. Flags 0, 1, 0, 1 give two sunlit triangles and a
        // value of 6, and the triangles are uploaded in the order 0, 2, 1, 3.
        batch->shadedFrom = sunlit * 3;
        const std::vector<std::uint32_t>* upload = &idx;
        // When all triangles are of one kind the order is already right and the copy is spared.
        // Sorting touches the indices alone; the vertices stay where they are.
        if (sunlit > 0 && sunlit < part.shaded.size()) {
            ordered.clear();
            for (const bool shaded : {false, true})
                for (std::size_t t = 0; t < part.shaded.size(); ++t)
                    if ((part.shaded[t] != 0) == shaded)
                        ordered.insert(ordered.end(), idx.begin() + static_cast<long>(t * 3),
                                       idx.begin() + static_cast<long>(t * 3 + 3));
            upload = &ordered;
        }
        batch->mesh.upload(builder.vertices(), *upload, everyFrame);
        bytes += static_cast<long>(builder.vertices().size() * sizeof(LitVertex) +
                                   upload->size() * sizeof(std::uint32_t));
        state.batches.push_back(std::move(batch));
    }
    return bytes;
}

// Measures the still roots and hands their casters to reach_. Returns true when its key changed,
// which means that triangles sorted earlier may now be on the wrong side.
bool SceneBatcher::refit(const std::vector<Pending>& roots, const engine::Vec3* sun) {
    hadSun_ = sun != nullptr;
    sun_ = sun ? sun->normalized() : engine::Vec3{};
    engine::Vec3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
    std::vector<ShadowReach::Caster> casters;
    for (const Pending& p : roots) {
        if (!p.still) continue;
        for (const auto& item : p.items.meshes) {
            // Transparent surfaces count neither for the box nor as casters. An opaque surface
            // that casts nothing still widens the box, because shadows can fall on it.
            if (materialOf(item.renderer).transparent) continue;
            placedBounds(*item.data, item.world, lo, hi);
            if (!kSortByShadowReach || !item.renderer->castShadows || item.data->positions.empty())
                continue;
            // The caster: its mesh's own box, placed.
            engine::Vec3 a{1e30f, 1e30f, 1e30f}, b{-1e30f, -1e30f, -1e30f};
            // Measured without the object's placement, so the box can turn with the object: each
            // half edge is a matrix column times half the mesh's size. A mesh 1 wide, scaled by 4,
            // gets a half edge 2 long.
            placedBounds(*item.data, Mat4::identity(), a, b);
            ShadowReach::Caster c;
            c.centre = item.world.transformPoint((a + b) * 0.5f);
            const engine::Vec3 half = (b - a) * 0.5f;
            c.half[0] = item.world.column(0) * half.x;
            c.half[1] = item.world.column(1) * half.y;
            c.half[2] = item.world.column(2) * half.z;
            c.owner = item.renderer;
            c.convex = item.convex();
            casters.push_back(c);
        }
    }
    staticMin_ = lo;
    staticMax_ = hi;
    const std::uint64_t before = reach_.key();
    // lo.x stays above hi.x when no still root had an opaque vertex, so there is nothing to fit a
    // map around.
    if (!kSortByShadowReach || !sun || lo.x > hi.x) {
        reach_.clear();
    } else {
        // The map as the renderer fits it: a pixel reads the texel nearest to it, and the
        // depth bias less a few of the map's 16-bit steps keeps a surface in the light.
        const ShadowMap::Fit fit = ShadowMap::fitBox(sun_, lo, hi, std::max(shadowMapTexels_, 1));
        // The centre of the nearest texel is at most half a texel away in both directions, about
        // 0.71 of a texel diagonally; 0.75 covers that.
        const float margin = 0.75f * fit.texel;
        // Turns the bias from a share of the map's depth into a distance. At a depth of 100 the
        // four steps take off about 0.006, and the result never falls below 0.
        const float lift = std::max(0.0f, (ShadowMap::kDepthBias - 4.0f / 65535.0f) * fit.depth);
        reach_.reset(sun_, fit.casterTop, margin, lift, std::move(casters));
    }
    return reach_.key() != before;
}

void SceneBatcher::update(const engine::Scene& scene, const engine::Vec3* sun) {
    rebuilt_ = 0;
    uploadedBytes_ = 0;
    for (auto& [root, state] : roots_) state.seen = false;
    bool staticChanged = false;
    list_.clear();
    std::vector<Pending> pending;
    pending.reserve(roots_.size());
    for (const auto& object : scene.objects()) {
        // Only roots start a walk; collect() reaches their children with the transforms multiplied
        // on the way down.
        if (object->parent() || !object->activeSelf() || object->isDestroyed()) continue;
        Pending p;
        p.items.swings = &swings_;
        p.items.now = scene.engine().time().time;
        collect(*object, Mat4::identity(), p.items);
        // A root with nothing to draw is not marked as seen, so its state is dropped at the end
        // and it counts as new if it shows again.
        if (p.items.meshes.empty() && p.items.figures.empty()) continue;
        RootState& state = roots_[object.get()];
        state.seen = true;
        // Decided before the first build and kept. A body added later does not itself change this,
        // but the root turns dynamic at its next drawn change all the same.
        if (state.builds == 0) state.mover = p.items.mover;
        p.changed = p.items.hash.h != state.hash || state.batches.empty();
        if (p.changed && !state.mover) {
            // A root that changes once is taken to move: it stays out of the static shadows
            // (which need drawing again only if it cast some: a row of spectators casts none).
            if (state.builds == 1) {
                staticChanged = staticChanged || castsShadows(state);
                engine::logInfo("renderer: '" + object->name() +
                                "' moves: its batches are drawn as dynamic");
            }
            // A new still root (a scene's hall, a shown object) joins the static shadows.
            if (state.builds == 0)
                staticChanged =
                    staticChanged || std::any_of(p.items.meshes.begin(), p.items.meshes.end(),
                                                 [](const Collected::MeshItem& m) {
                                                     return m.renderer->castShadows &&
                                                            !materialOf(m.renderer).transparent;
                                                 });
        }
        // A new root without a mover is still, and stays so while it does not change. A change
        // after the first build makes it dynamic at once, and then builds is 2 or more, so it
        // never returns to still.
        p.still = !state.mover && (state.builds == 0 || (state.builds == 1 && !p.changed));
        p.state = &state;
        // Building waits until all roots are collected, because refit() needs every still root
        // before a triangle can be sorted.
        pending.push_back(std::move(p));
    }
    // A still caster that disappeared leaves its shadow behind unless the static shadows are drawn
    // again.
    for (const auto& [root, state] : roots_)
        if (!state.seen && state.builds == 1 && !state.mover && castsShadows(state))
            staticChanged = true;
    const bool sunMoved = (sun != nullptr) != hadSun_ || (sun && !(sun->normalized() == sun_));
    // What the static shadows may reach changed: every root's triangles are sorted again.
    const bool resort = (staticChanged || sunMoved) && refit(pending, sun);
    for (Pending& p : pending) {
        RootState& state = *p.state;
        if (p.changed) {
            // The cap keeps the counter from overflowing on a root that changes for hours;
            // rebuild() asks only whether it is above 2.
            state.changedFrames = std::min(state.changedFrames + 1, 1000);
            uploadedBytes_ += rebuild(p.items, state, p.still);
            state.hash = p.items.hash.h;
            ++state.builds;
            ++rebuilt_;
        } else {
            state.changedFrames = 0;
            if (resort) {
                // builds is not raised here, because the root itself did not change. Counting this
                // rebuild would turn a still root into a dynamic one.
                uploadedBytes_ += rebuild(p.items, state, p.still);
                ++rebuilt_;
            }
        }
        for (const auto& b : state.batches) {
            b->isStatic = p.still;
            list_.push_back(b.get());
        }
    }
    // Runs after the loops that use the state pointers. list_ is not affected, since it holds
    // batches of seen roots only.
    std::erase_if(roots_, [](const auto& entry) { return !entry.second.seen; });
    // Comes after every collect() of this update, so the latch has been asked for all visible
    // figures.
    swings_.endFrame();
    // Goes up by one per update at most, however many still roots came or went. A sun that moved
    // does not raise it by itself.
    if (staticChanged) ++staticGeneration_;
}

// Forgets all roots, so the next update builds each from scratch and judges anew whether it is
// still. list_ has to go as well, as its pointers lead into the batches just destroyed.
void SceneBatcher::clear() {
    roots_.clear();
    swings_ = SwingLatch{};
    list_.clear();
}

}  // namespace velmora::frontend
