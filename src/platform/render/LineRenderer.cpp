/*
 * Edits the points of a line and samples its colour and width; for drawing, worldPositions() takes
 * local points through the object's transform.
 */
#include "platform/render/LineRenderer.h"

#include <algorithm>

#include "platform/Transform.h"

namespace velmora::engine {

void LineRenderer::setPositionCount(int count) {
    // A negative count empties the list; cast directly to size_t it would ask for an enormous
    // size.
    positions.resize(static_cast<std::size_t>(std::max(0, count)));
}

void LineRenderer::setPosition(int index, Vec3 p) {
    if (index < 0 || index >= positionCount()) return;
    positions[static_cast<std::size_t>(index)] = p;
}

std::vector<Vec3> LineRenderer::worldPositions() const {
    if (useWorldSpace || !hasOwner()) return positions;
    std::vector<Vec3> out;
    out.reserve(positions.size());
    for (const Vec3& p : positions) out.push_back(transform().transformPoint(p));
    return out;
}

Color LineRenderer::colorAt(float t) const {
    return lerp(startColor, endColor, std::clamp(t, 0.0f, 1.0f));
}

float LineRenderer::widthAt(float t) const {
    return startWidth + (endWidth - startWidth) * std::clamp(t, 0.0f, 1.0f);
}

}  // namespace velmora::engine
