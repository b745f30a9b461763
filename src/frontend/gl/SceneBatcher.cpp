#include "frontend/gl/SceneBatcher.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <tuple>

#include "frontend/gl/ModelKinds.h"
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

// FNV-1a over raw bytes: a change of any drawn value changes the root's hash.
struct Hasher {
    std::uint64_t h = 1469598103934665603ull;
    void bytes(const void* p, std::size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (std::size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    }
    template <class T>
    void value(const T& v) {
        bytes(&v, sizeof(v));
    }
};

const Material& materialOf(const engine::Renderer* r) {
    static const Material kDefault("default");
    return r && r->sharedMaterial() ? *r->sharedMaterial() : kDefault;
}

void hashMaterial(Hasher& h, const engine::Renderer* r) {
    const Material& m = materialOf(r);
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
    p.color = {m.color.r * shade, m.color.g * shade, m.color.b * shade, m.color.a};
    p.emission = m.emission;
    p.flags = static_cast<std::uint8_t>((m.unlit ? LitVertex::kUnlit : 0) |
                                        (r.receiveShadows ? LitVertex::kReceiveShadows : 0));
    return p;
}

const engine::MeshData& skirtCone() {
    static const engine::MeshData cone = Shapes::cone(0.5f, 0.16f, -1.0f, 1.0f, 18, 9);
    return cone;
}

float largestAxis(const Mat4& m) {
    float best = 0.0f;
    for (int c = 0; c < 3; ++c) {
        const engine::Vec3 col{m.at(0, c), m.at(1, c), m.at(2, c)};
        best = std::max(best, col.length());
    }
    return best;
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
    const float extent = *type == engine::PrimitiveType::Sphere ? 1.0f : 2.0f;
    const bool small = largestAxis(world) * extent < SceneBatcher::kSmallObjectSize;
    if (*type == engine::PrimitiveType::Plane || small)
        if (const engine::MeshData* low = Shapes::lowDetail(*type)) return low;
    return &mesh.data();
}

const MeshRenderer* partRenderer(const GameObject* part) {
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
    return std::any_of(state.batches.begin(), state.batches.end(),
                       [](const auto& b) { return b->castShadows && !b->transparent; });
}

struct SceneBatcher::Collected {
    struct MeshItem {
        const MeshRenderer* renderer = nullptr;
        Mat4 world;
        const engine::MeshData* data = nullptr;
        bool doubleSided = false;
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
    Hasher hash;
    SwingLatch* swings = nullptr;
    bool mover = false;  // a body or a striker's figure somewhere under the root
    double now = 0.0;    // game seconds
};

void SceneBatcher::collect(const GameObject& o, const Mat4& parentWorld, Collected& out) {
    if (!o.activeSelf() || o.isDestroyed()) return;
    const engine::Transform& t = o.transform();
    const Mat4 world =
        parentWorld * Mat4::trs(t.localPosition(), t.localRotation(), t.localScale());

    bool figure = false;
    if (o.getComponent<engine::Rigidbody>()) out.mover = true;
    if (const engine::Animator* animator = o.getComponent<engine::Animator>()) {
        const GameObject* body = directChild(o, ModelKinds::kFigureBody);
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
        out.hash.value(item.data);
        out.hash.value(world);
        hashMaterial(out.hash, r);
        out.meshes.push_back(item);
    }
    for (const GameObject* child : o.children()) {
        if (figure && ModelKinds::isFigurePart(child->name())) continue;
        collect(*child, world, out);
    }
}

namespace {

using BatchKey = std::tuple<const engine::Texture*, bool, bool>;

struct Builders {
    std::map<BatchKey, GeometryBuilder> byKey;
    std::map<BatchKey, std::shared_ptr<engine::Texture>> textures;

    GeometryBuilder& of(const engine::Renderer& r) {
        const Material& m = materialOf(&r);
        const bool transparent = m.transparent;
        const BatchKey key{m.mainTexture.get(), transparent, r.castShadows && !transparent};
        textures[key] = m.mainTexture;
        return byKey[key];
    }
};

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
        if (!source) return;
        SurfacePaint paint = paintOf(*source, shade);
        if (part == FigurePart::Skin && !parts_[1]) paint.color = {0.93f, 0.76f, 0.62f, 1.0f};
        if (part == FigurePart::Shoe)
            paint.color = {0.12f * shade, 0.1f * shade, 0.1f * shade, 1.0f};
        builders_.of(*source).append(mesh, world_ * local, paint, doubleSided);
    }

private:
    Builders& builders_;
    Mat4 world_;
    const MeshRenderer* const (&parts_)[4];
};

}  // namespace

long SceneBatcher::rebuild(const Collected& items, RootState& state) {
    Builders builders;
    // Latest made first: scenes build the large surfaces first and lay smaller things on
    // them (the court on the floor, the lines on the court), so drawn in this order the
    // depth test spares the shading of the covered pixels.
    for (auto it = items.meshes.rbegin(); it != items.meshes.rend(); ++it)
        builders.of(*it->renderer)
            .append(*it->data, it->world, paintOf(*it->renderer), it->doubleSided);
    for (const auto& f : items.figures) {
        FigureBuilder sink(builders, f.world, f.parts);
        StrikerFigure::build(f.pose, f.dims, sink);
    }
    const bool everyFrame = state.changedFrames > 2;
    std::vector<std::unique_ptr<SceneBatch>> previous = std::move(state.batches);
    state.batches.clear();
    long bytes = 0;
    for (auto& [key, builder] : builders.byKey) {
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
        batch->mesh.upload(builder.vertices(), builder.indices(), everyFrame);
        bytes += static_cast<long>(builder.vertices().size() * sizeof(LitVertex) +
                                   builder.indices().size() * sizeof(std::uint32_t));
        state.batches.push_back(std::move(batch));
    }
    return bytes;
}

void SceneBatcher::update(const engine::Scene& scene) {
    rebuilt_ = 0;
    uploadedBytes_ = 0;
    for (auto& [root, state] : roots_) state.seen = false;
    bool staticChanged = false;
    list_.clear();
    for (const auto& object : scene.objects()) {
        if (object->parent() || !object->activeSelf() || object->isDestroyed()) continue;
        Collected items;
        items.swings = &swings_;
        items.now = scene.engine().time().time;
        collect(*object, Mat4::identity(), items);
        if (items.meshes.empty() && items.figures.empty()) continue;
        RootState& state = roots_[object.get()];
        state.seen = true;
        const std::uint64_t hash = items.hash.h;
        if (state.builds == 0) state.mover = items.mover;
        if (hash != state.hash || state.batches.empty()) {
            // A root that changes once is taken to move: it stays out of the static shadows
            // (which need drawing again only if it cast some: a row of spectators casts none).
            if (state.builds == 1 && !state.mover) {
                staticChanged = staticChanged || castsShadows(state);
                engine::logInfo("renderer: '" + object->name() +
                                "' moves: its batches are drawn as dynamic");
            }
            state.changedFrames = std::min(state.changedFrames + 1, 1000);
            uploadedBytes_ += rebuild(items, state);
            state.hash = hash;
            ++state.builds;
            ++rebuilt_;
            const bool still = state.builds == 1 && !state.mover;
            for (const auto& b : state.batches) b->isStatic = still;
            // A new still root (a scene's hall, a shown object) joins the static shadows.
            if (still && castsShadows(state)) staticChanged = true;
        } else {
            state.changedFrames = 0;
        }
        for (const auto& b : state.batches) list_.push_back(b.get());
    }
    for (const auto& [root, state] : roots_)
        if (!state.seen && state.builds == 1 && !state.mover && castsShadows(state))
            staticChanged = true;
    std::erase_if(roots_, [](const auto& entry) { return !entry.second.seen; });
    swings_.endFrame();
    if (staticChanged) ++staticGeneration_;
}

void SceneBatcher::clear() {
    roots_.clear();
    swings_ = SwingLatch{};
    list_.clear();
}

}  // namespace velmora::frontend
