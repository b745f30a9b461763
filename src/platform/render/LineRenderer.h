#pragma once
// A polyline through a list of points, its colour and width blending from the first
// point to the last (the aim line fades out along its length). Points are world
// positions, or positions in the object's local space when useWorldSpace is off.
#include <vector>

#include "platform/Math.h"
#include "platform/render/Renderer.h"

namespace velmora::engine {

class LineRenderer : public Renderer {
    VELMORA_COMPONENT(LineRenderer)
public:
    std::vector<Vec3> positions;
    Color startColor = Color::white();
    Color endColor = Color::white();
    float startWidth = 0.1f;  // metres
    float endWidth = 0.1f;
    bool useWorldSpace = true;

    int positionCount() const { return static_cast<int>(positions.size()); }
    // Resizes the list; new points are at the origin.
    void setPositionCount(int count);
    // Sets point `index`; an index outside the list is ignored.
    void setPosition(int index, Vec3 p);
    void setPositions(std::vector<Vec3> points) { positions = std::move(points); }
    // The points in world space, for drawing.
    std::vector<Vec3> worldPositions() const;
    // Colour and width at `t` along the line (0 first point, 1 last).
    Color colorAt(float t) const;
    float widthAt(float t) const;
};

}  // namespace velmora::engine
