/*
 * Turns trails and lines into flat strips of triangles that face the eye. addTrail and addLine
 * reduce their renderer to a list of points with width and colour, and addStrip makes the geometry
 * from it, so both kinds share one path. Strips pile up in geometry_ until clear() is called.
 * scratch_ is only a reused buffer, refilled for each trail or line.
 */
#include "frontend/gl/RibbonBuilder.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/TrailRenderer.h"

namespace velmora::frontend {

namespace {

engine::Color tint(engine::Color c, const engine::Renderer& r) {
    // A renderer without a material keeps its own colour, as if multiplied by white.
    if (!r.sharedMaterial()) return c;
    const engine::Color m = r.sharedMaterial()->color;
    return {c.r * m.r, c.g * m.g, c.b * m.b, c.a * m.a};
}

}  // namespace

void RibbonBuilder::addScene(const engine::Scene& scene, engine::Vec3 eye, double now) {
    for (const engine::TrailRenderer* t : scene.findComponents<engine::TrailRenderer>())
        if (t->isVisible()) addTrail(*t, eye, now);
    for (const engine::LineRenderer* l : scene.findComponents<engine::LineRenderer>())
        if (l->isVisible()) addLine(*l, eye);
}

void RibbonBuilder::addTrail(const engine::TrailRenderer& trail, engine::Vec3 eye, double now) {
    const auto& points = trail.points();
    if (points.size() < 2) return;
    // The floor of a millisecond keeps the division below from dividing by zero when the trail's
    // time is 0.
    const double life = std::max(1e-3, static_cast<double>(trail.time));
    scratch_.clear();
    // Newest first, so the strip starts at the object.
    for (auto it = points.rbegin(); it != points.rend(); ++it) {
        // With a trail time of 2 s, a point born 0.5 s ago gets t = 0.25. The clamp holds points
        // older than the trail's time at 1.
        const float t = static_cast<float>(std::clamp((now - it->birthTime) / life, 0.0, 1.0));
        scratch_.push_back({it->position, trail.widthAt(t), tint(trail.colorAt(t), trail)});
    }
    addStrip(scratch_, eye);
}

void RibbonBuilder::addLine(const engine::LineRenderer& line, engine::Vec3 eye) {
    const std::vector<engine::Vec3> world = line.worldPositions();
    if (world.size() < 2) return;
    scratch_.clear();
    for (std::size_t i = 0; i < world.size(); ++i) {
        // t goes by the point's number, not by distance: three points get 0, 0.5 and 1 however far
        // apart they lie. The size check above keeps the divisor at 1 or more.
        const float t = static_cast<float>(i) / static_cast<float>(world.size() - 1);
        scratch_.push_back({world[i], line.widthAt(t), tint(line.colorAt(t), line)});
    }
    addStrip(scratch_, eye);
}

void RibbonBuilder::addStrip(const std::vector<Point>& points, engine::Vec3 eye) {
    if (points.size() < 2) return;
    engine::MeshData strip;
    const std::size_t n = points.size();
    engine::Vec3 lastSide{1, 0, 0};
    for (std::size_t i = 0; i < n; ++i) {
        // The direction at a point runs from its neighbour before to its neighbour after, which
        // smooths the bends; the first and last point stand in for their own missing neighbour.
        const engine::Vec3 prev = points[i == 0 ? 0 : i - 1].position;
        const engine::Vec3 next = points[i + 1 < n ? i + 1 : n - 1].position;
        const engine::Vec3 along = next - prev;
        // Perpendicular both to the strip and to the line of sight, so the strip shows its full
        // width to the eye. It vanishes when the neighbours coincide or the strip points at the
        // eye.
        engine::Vec3 side = cross(along, eye - points[i].position).normalized();
        if (side.sqrLength() == 0.0f) side = lastSide;  // a point seen end-on keeps the last side
        lastSide = side;
        const engine::Vec3 half = side * (points[i].width * 0.5f);
        strip.positions.push_back(points[i].position + half);
        strip.positions.push_back(points[i].position - half);
        const engine::Vec3 normal = (eye - points[i].position).normalized();
        strip.normals.push_back(normal);
        strip.normals.push_back(normal);
        const float u = static_cast<float>(i) / static_cast<float>(n - 1);
        strip.uvs.push_back({u, 0.0f});
        strip.uvs.push_back({u, 1.0f});
    }
    for (std::uint32_t i = 0; i + 1 < n; ++i) {
        const std::uint32_t a = i * 2;
        // Points i and i + 1 own vertices a to a + 3; for i = 0 the triangles are 0, 1, 2 and 1,
        // 3, 2. No index reaches past this strip, so separate strips are never joined.
        strip.indices.insert(strip.indices.end(), {a, a + 1, a + 2, a + 1, a + 3, a + 2});
    }
    // Colours differ per point: append point by point as one mesh, then paint each pair.
    const std::size_t base = geometry_.vertices().size();
    SurfacePaint paint;
    paint.flags = LitVertex::kUnlit;
    geometry_.append(strip, Mat4::identity(), paint);
    std::vector<LitVertex>& vertices = geometry_.mutableVertices();
    for (std::size_t i = 0; i < n; ++i) {
        const engine::Color c = points[i].color;
        for (std::size_t k = 0; k < 2; ++k) {
            // Point i owns vertices base + 2i and base + 2i + 1, which holds because base was read
            // before the append and the positions were pushed in pairs.
            LitVertex& v = vertices[base + i * 2 + k];
            v.r = GeometryBuilder::toByte(c.r);
            v.g = GeometryBuilder::toByte(c.g);
            v.b = GeometryBuilder::toByte(c.b);
            v.a = GeometryBuilder::toByte(c.a);
        }
    }
}

}  // namespace velmora::frontend
