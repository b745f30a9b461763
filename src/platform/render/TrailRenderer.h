#pragma once
// A ribbon left behind a moving object (the shuttle's trail). Once per frame, after the
// late hooks, the render module records the object's world position with the game time
// while the trail is emitting and shown, and drops points older than `time` seconds
// (always, so a trail that stops emitting fades away). Points are kept oldest first.
//
// Drawing: the gradient and the width run from the newest point (t = 0, at the object)
// to the oldest (t = 1).
#include <deque>

#include "platform/Math.h"
#include "platform/render/Gradient.h"
#include "platform/render/Renderer.h"

namespace velmora::engine {

struct TrailPoint {
    Vec3 position{};
    double birthTime = 0.0;  // game seconds
};

class TrailRenderer : public Renderer {
    VELMORA_COMPONENT(TrailRenderer)
public:
    TrailRenderer() = default;
    // A copy keeps the settings and starts with no points.
    TrailRenderer(const TrailRenderer& o);

    float time = 0.5f;        // seconds a point lasts
    float startWidth = 0.1f;  // metres, at the newest point
    float endWidth = 0.0f;    // metres, at the oldest point
    Gradient gradient;
    bool emitting = true;

    // Removes every point (for a shuttle put back on its serve spot).
    void clear() { points_.clear(); }
    const std::deque<TrailPoint>& points() const { return points_; }

    // One frame at game time `now`: drops expired points, then adds `position` when
    // emitting and visible. The render module calls it; tests may too.
    void record(Vec3 position, double now);

    // Colour and width at `t` from the newest point (0) to the oldest (1).
    Color colorAt(float t) const { return gradient.evaluate(t); }
    float widthAt(float t) const;

private:
    std::deque<TrailPoint> points_;
};

}  // namespace velmora::engine
