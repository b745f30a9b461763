#pragma once
// The exact tests between two shapes (boxes, spheres, capsules, in any pairing):
// separation at one moment, the time span during which a translating shape overlaps a
// fixed one, and a ray against one shape. The world's step and ray casts are built from
// these three.
//
// Sweeps are exact for translation: the overlap of a moving convex shape with a fixed one
// is one time span, found as the entry and exit of a line through the shapes' Minkowski
// sum, so a fast shape cannot skip a thin one.

#include <optional>

#include "platform/Math.h"
#include "platform/physics/ShapeGeometry.h"

namespace velmora::engine::physics {

// How far apart two shapes are. `distance` is the gap (exact for every pairing except
// separated boxes against boxes, where it is the largest gap along a separating axis, never
// more than the true gap); negative means they overlap, by about -distance.
// `normal` is unit, from b toward a: moving a along it separates them.
struct Separation {
    float distance = 0.0f;
    Vec3 normal{0.0f, 1.0f, 0.0f};
    Vec3 pointOnB{};  // nearest point of b's surface (approximate for box pairs)
};

Separation separation(const ShapeGeometry& a, const ShapeGeometry& b);

// True when the shapes touch or overlap (exact).
bool overlaps(const ShapeGeometry& a, const ShapeGeometry& b);

// Times t in [0, 1] at which `a` moved by t * `move` is within `margin` of `b`.
struct SweepSpan {
    bool hit = false;
    float enter = 0.0f;  // first such t
    float exit = 0.0f;   // last such t
};

SweepSpan sweep(const ShapeGeometry& a, Vec3 move, const ShapeGeometry& b, float margin = 0.0f);

struct ShapeRayHit {
    float distance = 0.0f;
    Vec3 normal{};
};

// First point where the ray from `origin` along unit `direction` enters `g`, at most
// `maxDistance` away. A ray that starts inside `g` does not hit it.
std::optional<ShapeRayHit> raycastShape(const ShapeGeometry& g, Vec3 origin, Vec3 direction,
                                        float maxDistance);

}  // namespace velmora::engine::physics
