/*
 * Ages and extends the list of trail points once per recorded frame, and blends the width along
 * it.
 */
#include "platform/render/TrailRenderer.h"

#include <algorithm>

namespace velmora::engine {

// points_ is left out on purpose; a new setting must be added to this list or copies lose it.
TrailRenderer::TrailRenderer(const TrailRenderer& o)
    : Renderer(o),
      time(o.time),
      startWidth(o.startWidth),
      endWidth(o.endWidth),
      gradient(o.gradient),
      emitting(o.emitting) {}

void TrailRenderer::record(Vec3 position, double now) {
    // A negative time counts as 0. With time 0.5 at now = 10.0, a point born at 9.5 stays and one
    // born at 9.4 goes.
    const double life = std::max(0.0f, time);
    while (!points_.empty() && now - points_.front().birthTime > life) points_.pop_front();
    if (emitting && isVisible()) points_.push_back({position, now});
}

float TrailRenderer::widthAt(float t) const {
    return startWidth + (endWidth - startWidth) * std::clamp(t, 0.0f, 1.0f);
}

}  // namespace velmora::engine
