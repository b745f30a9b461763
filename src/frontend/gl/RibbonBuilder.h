#pragma once
// Camera-facing strips for the trail renderers (the shuttle's trail) and the line
// renderers (the aim line): each point gets two vertices across the strip, its width and
// colour taken where it lies along the strip, multiplied by the renderer's material
// colour when it has one. All strips of a frame go into one buffer and one draw call.
#include <vector>

#include "frontend/gl/GeometryBuilder.h"
#include "platform/Math.h"

namespace velmora::engine {
class Scene;
class TrailRenderer;
class LineRenderer;
}  // namespace velmora::engine

namespace velmora::frontend {

class RibbonBuilder {
public:
    // One point of a strip: where, how wide (metres) and what colour.
    struct Point {
        engine::Vec3 position{};
        float width = 0.1f;
        engine::Color color = engine::Color::white();
    };

    // Adds every shown trail and line of `scene`, facing `eye`; `now` is the game time.
    void addScene(const engine::Scene& scene, engine::Vec3 eye, double now);
    // Adds one trail: t runs by age from the newest point (0) to the oldest (1).
    void addTrail(const engine::TrailRenderer& trail, engine::Vec3 eye, double now);
    void addLine(const engine::LineRenderer& line, engine::Vec3 eye);
    // Adds a strip through `points` (at least two), facing `eye`.
    void addStrip(const std::vector<Point>& points, engine::Vec3 eye);

    void clear() { geometry_.clear(); }
    const GeometryBuilder& geometry() const { return geometry_; }

private:
    GeometryBuilder geometry_;
    std::vector<Point> scratch_;
};

}  // namespace velmora::frontend
