// Exact shape-pair tests: separation, translational sweeps and ray casts.
//
// A sweep asks: for which t does `a` moved by t*u overlap `b`? That is the span of the
// line t*u inside the Minkowski sum of b and -a (grown by a margin). The sum is convex, so
// the span is one interval; we find it as the union of the spans through simple convex
// pieces (spheres, capsules, boxes, flat prisms) that together cover the sum's surface.
#include "platform/physics/Collision.h"

#include <algorithm>  // Required for: std::min, std::max, std::clamp, std::swap
#include <cmath>      // Required for: std::abs, std::sqrt

#include "platform/physics/PhysicsMath.h"

namespace velmora::engine::physics {

namespace {

constexpr float kBig = 1e30f;
// A slope below this counts as parallel to a slab; a squared length below it as zero.
constexpr float kParallel = 1e-20f;

// Parameter interval [t0, t1] of a line o + t*u; empty when t0 > t1.
struct Span {
    float t0 = -kBig;
    float t1 = kBig;
    bool empty() const { return t0 > t1; }
};
constexpr Span kNoSpan{kBig, -kBig};

// Keeps the t where lo <= f0 + t*f1 <= hi; true when this slab raised the lower end.
bool clipSlab(Span& s, float f0, float f1, float lo, float hi) {
    if (std::abs(f1) < kParallel) {
        if (f0 < lo || f0 > hi) s = kNoSpan;
        return false;
    }
    float ta = (lo - f0) / f1;
    float tb = (hi - f0) / f1;
    if (ta > tb) std::swap(ta, tb);
    bool raised = false;
    if (ta > s.t0) {
        s.t0 = ta;
        raised = true;
    }
    if (tb < s.t1) s.t1 = tb;
    return raised;
}

// Smallest span covering both (the pieces we join always form one convex set).
Span hull(Span a, Span b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    return {std::min(a.t0, b.t0), std::max(a.t1, b.t1)};
}

Span lineSphere(Vec3 o, Vec3 u, Vec3 c, float r) {
    const Vec3 m = o - c;
    const float a = dot(u, u);
    if (a < kParallel) return dot(m, m) <= r * r ? Span{} : kNoSpan;
    // Measured from the point of closest approach: steadier than the plain quadratic.
    const float tc = -dot(m, u) / a;
    const Vec3 closest = m + u * tc;
    const float h2 = r * r - dot(closest, closest);
    if (h2 < 0.0f) return kNoSpan;
    const float half = std::sqrt(h2 / a);
    return {tc - half, tc + half};
}

// What a cylinder's span needs of its axis d alone (the sweep's direction u across it), so
// the four box edges along one axis work it out once.
struct CylinderAxis {
    Vec3 d{};
    float dd = 0.0f;
    float ud = 0.0f;  // dot(u, d) / dd
    Vec3 up{};        // u across the axis
    float a2 = 0.0f;  // dot(up, up)
};

CylinderAxis cylinderAxis(Vec3 u, Vec3 d) {
    CylinderAxis c;
    c.d = d;
    c.dd = dot(d, d);
    if (c.dd < kParallel) return c;
    c.ud = dot(u, d) / c.dd;
    c.up = u - d * c.ud;
    c.a2 = dot(c.up, c.up);
    return c;
}

// Cylinder of radius r around segment a-(a + d), cut by the planes through its ends.
Span lineCylinder(Vec3 o, const CylinderAxis& axis, Vec3 a, float r) {
    if (axis.dd < kParallel) return kNoSpan;  // a point: the end spheres cover it
    const Vec3 m = o - a;
    const float md = dot(m, axis.d) / axis.dd;
    Span s;
    clipSlab(s, md, axis.ud, 0.0f, 1.0f);
    if (s.empty()) return kNoSpan;
    const Vec3 mp = m - axis.d * md;  // parts across the axis
    if (axis.a2 < kParallel) return dot(mp, mp) <= r * r ? s : kNoSpan;
    const float tc = -dot(mp, axis.up) / axis.a2;
    const Vec3 closest = mp + axis.up * tc;
    const float h2 = r * r - dot(closest, closest);
    if (h2 < 0.0f) return kNoSpan;
    const float half = std::sqrt(h2 / axis.a2);
    s.t0 = std::max(s.t0, tc - half);
    s.t1 = std::min(s.t1, tc + half);
    return s.empty() ? kNoSpan : s;
}

Span lineCapsule(Vec3 o, Vec3 u, Vec3 a, Vec3 b, float r) {
    return hull(hull(lineCylinder(o, cylinderAxis(u, b - a), a, r), lineSphere(o, u, a, r)),
                lineSphere(o, u, b, r));
}

// Box of half extents h centred at the origin; `entryAxis` gets the axis of the entry face.
Span lineBoxLocal(Vec3 o, Vec3 u, Vec3 h, int* entryAxis = nullptr) {
    Span s;
    for (int i = 0; i < 3; ++i) {
        const float hi = component(h, i);
        if (clipSlab(s, component(o, i), component(u, i), -hi, hi) && entryAxis) *entryAxis = i;
        if (s.empty()) return kNoSpan;
    }
    return s;
}

// Edge `index` (0..11) of the box of half extents h: 4 edges along each axis.
void boxEdge(Vec3 h, int index, Vec3& a, Vec3& b) {
    const int axis = index / 4;
    const int j = (axis + 1) % 3;
    const int k = (axis + 2) % 3;
    Vec3 p{};
    setComponent(p, j, (index & 1) ? component(h, j) : -component(h, j));
    setComponent(p, k, (index & 2) ? component(h, k) : -component(h, k));
    a = p;
    b = p;
    setComponent(a, axis, -component(h, axis));
    setComponent(b, axis, component(h, axis));
}

Vec3 boxVertex(Vec3 h, int index) {
    return {(index & 1) ? h.x : -h.x, (index & 2) ? h.y : -h.y, (index & 4) ? h.z : -h.z};
}

// A span that already holds all of [0, 1]: a sweep clips to that, and joining more pieces
// only widens a span, so the pieces still to come cannot change what the sweep returns.
bool coversStep(const Span& s) { return !s.empty() && s.t0 <= 0.0f && s.t1 >= 1.0f; }

// Whether the stretch o .. o + u stays inside the box of half extents h (centred at the
// origin) by far more than rounding could move a slab's times: then the box grown along any
// axis holds the line over all of [0, 1], as lineBoxLocal works it out too (its entry time
// comes out <= 0 and its exit time >= 1 on every axis). A shuttle inside a hit zone asks this
// every step. A NaN anywhere says no.
bool stretchDeepInside(Vec3 o, Vec3 u, Vec3 h) {
    const Vec3 end = o + u;
    const float size =
        std::max({std::abs(h.x), std::abs(h.y), std::abs(h.z), std::abs(o.x), std::abs(o.y),
                  std::abs(o.z), std::abs(end.x), std::abs(end.y), std::abs(end.z)});
    const float margin = 1e-4f * size;
    for (int i = 0; i < 3; ++i) {
        const float limit = component(h, i) - margin;
        if (!(std::abs(component(o, i)) < limit && std::abs(component(end, i)) < limit))
            return false;
    }
    return true;
}

// Box h grown by radius r (rounded edges and corners), exactly: three boxes each grown
// along one axis, plus a capsule on every edge (whose ends are the corner spheres). Exact
// on the whole line unless the boxes alone cover [0, 1] (a sphere inside a volume for the
// whole step), where the edges are not looked at.
//
// Nor are the edge pieces (cylinders, corner spheres) that lie well away from the line's
// stretch over the step, by their boxes: such a piece's span is outside [0, 1], and as the
// whole rounded box meets the line in one interval, whatever of that interval lies in
// [0, 1] is already covered by the pieces near the stretch, so a sweep (which keeps only
// [0, 1]) comes out the same. "Well away" is far more than rounding could move a span.
Span lineRoundedBoxLocal(Vec3 o, Vec3 u, Vec3 h, float r) {
    if (r >= 0.0f && stretchDeepInside(o, u, h)) return Span{0.0f, 1.0f};
    Span s = kNoSpan;
    for (int i = 0; i < 3; ++i) {
        Vec3 grown = h;
        setComponent(grown, i, component(h, i) + r);
        s = hull(s, lineBoxLocal(o, u, grown));
    }
    if (r > 0.0f && !coversStep(s)) {
        const Vec3 end = o + u;
        const Vec3 lo{std::min(o.x, end.x), std::min(o.y, end.y), std::min(o.z, end.z)};
        const Vec3 hi{std::max(o.x, end.x), std::max(o.y, end.y), std::max(o.z, end.z)};
        const float size = r + std::max({std::abs(h.x), std::abs(h.y), std::abs(h.z)}) +
                           std::max({std::abs(lo.x), std::abs(lo.y), std::abs(lo.z), std::abs(hi.x),
                                     std::abs(hi.y), std::abs(hi.z)});
        const float reach = r + 1e-2f * size;
        // Whether the stretch stays farther than `reach` from coordinate c along axis i (a NaN
        // anywhere says no, so such a line is worked out in full).
        const auto away = [&](int i, float c) {
            return component(lo, i) > c + reach || component(hi, i) < c - reach;
        };
        // The edge capsules: each corner sphere ends three of them and the four edges along an
        // axis share that axis, so both are worked out once (the same sums as lineCapsule's).
        Span corners[8];
        bool cornerDone[8] = {};
        const auto corner = [&](int v) {
            if (!cornerDone[v]) {
                const Vec3 c = boxVertex(h, v);
                corners[v] =
                    away(0, c.x) || away(1, c.y) || away(2, c.z) ? kNoSpan : lineSphere(o, u, c, r);
                cornerDone[v] = true;
            }
            return corners[v];
        };
        for (int axis = 0; axis < 3; ++axis) {
            const float ha = component(h, axis);
            if (component(lo, axis) > ha + reach || component(hi, axis) < -ha - reach)
                continue;  // the whole stretch is beyond one end of these edges
            Vec3 a{};
            Vec3 b{};
            boxEdge(h, 4 * axis, a, b);
            const CylinderAxis along = cylinderAxis(u, b - a);
            const int j = (axis + 1) % 3;
            const int k = (axis + 2) % 3;
            for (int e = 4 * axis; e < 4 * axis + 4; ++e) {
                boxEdge(h, e, a, b);
                if (away(j, component(a, j)) || away(k, component(a, k))) continue;
                // boxVertex's bits: 1 for +x, 2 for +y, 4 for +z; a is the edge's low end.
                const int low = ((e & 1) << j) | (((e >> 1) & 1) << k);
                const int high = low | (1 << axis);
                s = hull(s, hull(hull(lineCylinder(o, along, a, r), corner(low)), corner(high)));
            }
        }
    }
    return s;
}

// Segment a0 + s*dA moving by t*u against the fixed segment b0 + r*dB: the t at which
// the two come within `radius` with both nearest points inside the segments (the flat
// part of the rounded parallelogram). Parallel segments have no such part.
Span segmentPrism(Vec3 a0, Vec3 dA, Vec3 u, Vec3 b0, Vec3 dB, float radius) {
    Vec3 n = cross(dA, dB);
    const float nn = dot(n, n);
    if (nn <= 1e-10f * dot(dA, dA) * dot(dB, dB) || nn < kParallel) return kNoSpan;
    n = n / std::sqrt(nn);
    // w(t) = a0 - b0 + t*u must equal rho*dB - sigma*dA + h*n, rho, sigma in [0,1], |h| <= radius.
    const Vec3 w0 = a0 - b0;
    Span s;
    clipSlab(s, dot(w0, n), dot(u, n), -radius, radius);
    const Vec3 e = dB;
    const Vec3 f = -dA;
    const float ee = dot(e, e);
    const float ff = dot(f, f);
    const float ef = dot(e, f);
    const float det = ee * ff - ef * ef;
    if (!(det > 0.0f)) return kNoSpan;
    auto solve = [&](Vec3 w, float& rho, float& sigma) {
        const float we = dot(w, e);
        const float wf = dot(w, f);
        rho = (ff * we - ef * wf) / det;
        sigma = (ee * wf - ef * we) / det;
    };
    float rho0 = 0.0f, sigma0 = 0.0f, rho1 = 0.0f, sigma1 = 0.0f;
    solve(w0, rho0, sigma0);
    solve(u, rho1, sigma1);
    clipSlab(s, rho0, rho1, 0.0f, 1.0f);
    clipSlab(s, sigma0, sigma1, 0.0f, 1.0f);
    return s.empty() ? kNoSpan : s;
}

// Nearest points of segments p1-q1 and p2-q2 (either may be a point).
void closestSegments(Vec3 p1, Vec3 q1, Vec3 p2, Vec3 q2, Vec3& c1, Vec3& c2) {
    const Vec3 d1 = q1 - p1;
    const Vec3 d2 = q2 - p2;
    const Vec3 r = p1 - p2;
    const float a = dot(d1, d1);
    const float e = dot(d2, d2);
    const float f = dot(d2, r);
    constexpr float kEps = 1e-12f;
    float s = 0.0f;
    float t = 0.0f;
    if (a <= kEps && e <= kEps) {
        // two points
    } else if (a <= kEps) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        const float c = dot(d1, r);
        if (e <= kEps) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            const float b = dot(d1, d2);
            const float denom = a * e - b * b;
            s = denom > 0.0f ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            if (t < 0.0f) {
                t = 0.0f;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    c1 = p1 + d1 * s;
    c2 = p2 + d2 * t;
}

// Two rounded cores whose nearest points are ca (on a) and cb (on b).
Separation roundSeparation(Vec3 ca, Vec3 cb, float ra, float rb) {
    const Vec3 diff = ca - cb;
    const float len = diff.length();
    const Vec3 n = len > 1e-9f ? diff / len : Vec3::up();  // cores meet: any direction will do
    return {len - ra - rb, n, cb + n * rb};
}

Vec3 clampToBox(Vec3 p, Vec3 h) {
    return {std::clamp(p.x, -h.x, h.x), std::clamp(p.y, -h.y, h.y), std::clamp(p.z, -h.z, h.z)};
}

// A sphere (centre p, radius r) against a box.
Separation pointBox(Vec3 p, float r, const ShapeGeometry& box) {
    const Vec3 l = box.toLocal(p);
    const Vec3 h = box.halfExtents;
    const Vec3 q = clampToBox(l, h);
    const Vec3 diff = l - q;
    const float len = diff.length();
    if (len > 1e-9f) return {len - r, box.toWorldDirection(diff / len), box.toWorld(q)};
    // Centre inside the box: out through the nearest face.
    int best = 0;
    float depth = kBig;
    for (int i = 0; i < 3; ++i) {
        const float d = component(h, i) - std::abs(component(l, i));
        if (d < depth) {
            depth = d;
            best = i;
        }
    }
    const float sign = component(l, best) >= 0.0f ? 1.0f : -1.0f;
    Vec3 n{};
    setComponent(n, best, sign);
    Vec3 face = l;
    setComponent(face, best, sign * component(h, best));
    return {-depth - r, box.toWorldDirection(n), box.toWorld(face)};
}

// A capsule (core p0w-p1w, radius r) against a box.
Separation segmentBox(Vec3 p0w, Vec3 p1w, float r, const ShapeGeometry& box) {
    const Vec3 p0 = box.toLocal(p0w);
    const Vec3 p1 = box.toLocal(p1w);
    const Vec3 h = box.halfExtents;
    Span s{0.0f, 1.0f};
    for (int i = 0; i < 3 && !s.empty(); ++i)
        clipSlab(s, component(p0, i), component(p1 - p0, i), -component(h, i), component(h, i));
    if (s.empty()) {
        // Core outside: the nearest pair has an end of the core or an edge of the box.
        float bestD2 = kBig;
        Vec3 onSeg{};
        Vec3 onBox{};
        auto consider = [&](Vec3 cs, Vec3 cb) {
            const float d2 = (cs - cb).sqrLength();
            if (d2 < bestD2) {
                bestD2 = d2;
                onSeg = cs;
                onBox = cb;
            }
        };
        consider(p0, clampToBox(p0, h));
        consider(p1, clampToBox(p1, h));
        for (int e = 0; e < 12; ++e) {
            Vec3 a{};
            Vec3 b{};
            boxEdge(h, e, a, b);
            Vec3 cs{};
            Vec3 cb{};
            closestSegments(p0, p1, a, b, cs, cb);
            consider(cs, cb);
        }
        const float len = std::sqrt(bestD2);
        if (len > 1e-9f)
            return {len - r, box.toWorldDirection((onSeg - onBox) / len), box.toWorld(onBox)};
    }
    // Core inside or touching: out through the face that needs the least travel.
    float bestTravel = kBig;
    Vec3 n{};
    Vec3 face{};
    for (int i = 0; i < 3; ++i) {
        const float hi = component(h, i);
        const bool p0Low = component(p0, i) <= component(p1, i);
        const Vec3 low = p0Low ? p0 : p1;
        const Vec3 high = p0Low ? p1 : p0;
        const float up = hi - component(low, i);
        const float down = component(high, i) + hi;
        if (up < bestTravel) {
            bestTravel = up;
            n = Vec3{};
            setComponent(n, i, 1.0f);
            face = low;
            setComponent(face, i, hi);
        }
        if (down < bestTravel) {
            bestTravel = down;
            n = Vec3{};
            setComponent(n, i, -1.0f);
            face = high;
            setComponent(face, i, -hi);
        }
    }
    return {-bestTravel - r, box.toWorldDirection(n), box.toWorld(face)};
}

// Half length of box g's shadow on unit axis L.
float boxReach(const ShapeGeometry& g, Vec3 L) {
    return std::abs(dot(g.axes[0], L)) * g.halfExtents.x +
           std::abs(dot(g.axes[1], L)) * g.halfExtents.y +
           std::abs(dot(g.axes[2], L)) * g.halfExtents.z;
}

// Calls f(unit axis) for the 15 separating-axis candidates of two boxes.
template <typename F>
void forBoxAxes(const ShapeGeometry& a, const ShapeGeometry& b, F&& f) {
    for (const Vec3& axis : a.axes) f(axis);
    for (const Vec3& axis : b.axes) f(axis);
    for (const Vec3& ea : a.axes) {
        for (const Vec3& eb : b.axes) {
            const Vec3 c = cross(ea, eb);
            const float len2 = c.sqrLength();
            if (len2 > 1e-6f) f(c / std::sqrt(len2));  // parallel edges: the face axes cover it
        }
    }
}

Separation boxBox(const ShapeGeometry& a, const ShapeGeometry& b) {
    const Vec3 t = a.centre - b.centre;
    float best = -kBig;
    Vec3 bestN = Vec3::up();
    forBoxAxes(a, b, [&](Vec3 L) {
        const float proj = dot(t, L);
        const float gap = std::abs(proj) - boxReach(a, L) - boxReach(b, L);
        if (gap > best) {
            best = gap;
            bestN = proj >= 0.0f ? L : -L;
        }
    });
    // The corner of a deepest toward b, carried across the gap onto b.
    Vec3 corner = a.centre;
    for (int k = 0; k < 3; ++k)
        corner -= a.axes[k] * (dot(a.axes[k], bestN) >= 0.0f ? 1.0f : -1.0f) *
                  component(a.halfExtents, k);
    return {best, bestN, corner - bestN * best};
}

bool isRound(const ShapeGeometry& g) { return g.type != ShapeType::Box; }

// A sphere or capsule moving by u against a box, on the whole line t in (-inf, inf), but
// for a span that covers [0, 1] (all a sweep needs to know then).
Span roundBoxSpan(const ShapeGeometry& round, Vec3 u, const ShapeGeometry& box, float margin) {
    const float R = round.radius + margin;
    const Vec3 h = box.halfExtents;
    const Vec3 p0 = box.toLocal(round.segmentStart());
    const Vec3 ul = box.toLocalDirection(u);
    Span s = lineRoundedBoxLocal(p0, ul, h, R);
    if (round.halfSegment <= 0.0f || coversStep(s)) return s;
    // Capsule: the first and last touch are at a core end (rounded box), at a box corner
    // (capsule around the core) or between the core and a box edge (flat prism). Deeper
    // overlap lies between those, so the hull of these pieces is the exact span.
    const Vec3 p1 = box.toLocal(round.segmentEnd());
    s = hull(s, lineRoundedBoxLocal(p1, ul, h, R));
    for (int v = 0; v < 8; ++v) s = hull(s, lineCapsule(boxVertex(h, v), -ul, p0, p1, R));
    for (int e = 0; e < 12; ++e) {
        Vec3 a{};
        Vec3 b{};
        boxEdge(h, e, a, b);
        s = hull(s, segmentPrism(p0, p1 - p0, ul, a, b - a, R));
    }
    return s;
}

Span roundRoundSpan(const ShapeGeometry& a, Vec3 u, const ShapeGeometry& b, float margin) {
    const float R = a.radius + b.radius + margin;
    const Vec3 a0 = a.segmentStart();
    const Vec3 a1 = a.segmentEnd();
    const Vec3 b0 = b.segmentStart();
    const Vec3 b1 = b.segmentEnd();
    if (a.halfSegment <= 0.0f) return lineCapsule(a0, u, b0, b1, R);
    if (b.halfSegment <= 0.0f) return lineCapsule(b0, -u, a0, a1, R);
    // Rounded parallelogram: four edge capsules and the flat middle.
    Span s = lineCapsule(a0, u, b0, b1, R);
    s = hull(s, lineCapsule(a1, u, b0, b1, R));
    s = hull(s, lineCapsule(b0, -u, a0, a1, R));
    s = hull(s, lineCapsule(b1, -u, a0, a1, R));
    return hull(s, segmentPrism(a0, a1 - a0, u, b0, b1 - b0, R));
}

Span boxBoxSpan(const ShapeGeometry& a, Vec3 u, const ShapeGeometry& b, float margin) {
    const Vec3 t = a.centre - b.centre;
    Span s;
    forBoxAxes(a, b, [&](Vec3 L) {
        const float reach = boxReach(a, L) + boxReach(b, L) + margin;
        clipSlab(s, dot(t, L), dot(u, L), -reach, reach);
    });
    return s.empty() ? kNoSpan : s;
}

}  // namespace

Separation separation(const ShapeGeometry& a, const ShapeGeometry& b) {
    if (isRound(a) && isRound(b)) {
        Vec3 ca{};
        Vec3 cb{};
        closestSegments(a.segmentStart(), a.segmentEnd(), b.segmentStart(), b.segmentEnd(), ca, cb);
        return roundSeparation(ca, cb, a.radius, b.radius);
    }
    if (isRound(a)) {
        return a.halfSegment > 0.0f ? segmentBox(a.segmentStart(), a.segmentEnd(), a.radius, b)
                                    : pointBox(a.centre, a.radius, b);
    }
    if (isRound(b)) {
        const Separation s = separation(b, a);
        return {s.distance, -s.normal, s.pointOnB + s.normal * s.distance};
    }
    return boxBox(a, b);
}

namespace {

// A capsule against a box, answered without the separation's search of the twelve edges
// where that is sure: 1 touching, 0 apart, -1 when only the separation can tell.
// - Apart: the gap between the box and the bounding box of the capsule's core, in the box's
//   frame, is a lower bound of their distance; it counts only when it beats the radius by far
//   more than rounding could move the exact test.
// - Touching: an end of the core within the radius of the box. The separation takes its
//   distance as the least of several candidates, this end's among them, worked out by the
//   same sums, so it comes out no larger; a radius well above rounding covers the case where
//   the core itself touches the box.
int capsuleOnBox(const ShapeGeometry& capsule, const ShapeGeometry& box) {
    const Vec3 p0 = box.toLocal(capsule.segmentStart());
    const Vec3 p1 = box.toLocal(capsule.segmentEnd());
    const Vec3 h = box.halfExtents;
    float gap2 = 0.0f;
    float size = 1.0f + capsule.radius;
    for (int i = 0; i < 3; ++i) {
        const float lo = std::min(component(p0, i), component(p1, i));
        const float hi = std::max(component(p0, i), component(p1, i));
        const float half = component(h, i);
        const float gap = std::max({0.0f, lo - half, -half - hi});
        gap2 += gap * gap;
        size = std::max({size, std::abs(lo), std::abs(hi), half});
    }
    const float margin = 1e-4f * size;
    if (std::sqrt(gap2) > capsule.radius + margin) return 0;
    if (capsule.radius > margin) {
        for (const Vec3& end : {p0, p1})
            if (std::sqrt((end - clampToBox(end, h)).sqrLength()) - capsule.radius <= 0.0f)
                return 1;
    }
    return -1;
}

}  // namespace

bool overlaps(const ShapeGeometry& a, const ShapeGeometry& b) {
    const bool capsuleBox = a.type == ShapeType::Capsule && b.type == ShapeType::Box;
    const bool boxCapsule = a.type == ShapeType::Box && b.type == ShapeType::Capsule;
    if (capsuleBox || boxCapsule) {
        const int known = capsuleBox ? capsuleOnBox(a, b) : capsuleOnBox(b, a);
        if (known >= 0) return known == 1;
    }
    return separation(a, b).distance <= 0.0f;
}

SweepSpan sweep(const ShapeGeometry& a, Vec3 move, const ShapeGeometry& b, float margin) {
    if (move.sqrLength() < 1e-24f) {
        if (separation(a, b).distance <= margin) return {true, 0.0f, 1.0f};
        return {};
    }
    Span s = kNoSpan;
    if (isRound(a) && isRound(b))
        s = roundRoundSpan(a, move, b, margin);
    else if (isRound(a))
        s = roundBoxSpan(a, move, b, margin);
    else if (isRound(b))
        s = roundBoxSpan(b, -move, a, margin);
    else
        s = boxBoxSpan(a, move, b, margin);
    if (s.empty() || s.t1 < 0.0f || s.t0 > 1.0f) return {};
    return {true, std::max(0.0f, s.t0), std::min(1.0f, s.t1)};
}

std::optional<ShapeRayHit> raycastShape(const ShapeGeometry& g, Vec3 origin, Vec3 direction,
                                        float maxDistance) {
    if (!(maxDistance > 0.0f)) return std::nullopt;
    const Vec3 u = direction * maxDistance;
    Span s = kNoSpan;
    int axis = -1;
    Vec3 ul{};
    switch (g.type) {
        case ShapeType::Sphere:
            s = lineSphere(origin, u, g.centre, g.radius);
            break;
        case ShapeType::Capsule:
            s = lineCapsule(origin, u, g.segmentStart(), g.segmentEnd(), g.radius);
            break;
        case ShapeType::Box:
            ul = g.toLocalDirection(u);
            s = lineBoxLocal(g.toLocal(origin), ul, g.halfExtents, &axis);
            break;
    }
    // t0 < 0 means the ray starts inside (or the shape is behind it).
    if (s.empty() || s.t0 < 0.0f || s.t0 > 1.0f) return std::nullopt;
    const Vec3 p = origin + u * s.t0;
    Vec3 n{};
    if (g.type == ShapeType::Box) {
        if (axis >= 0) {
            Vec3 local{};
            setComponent(local, axis, component(ul, axis) > 0.0f ? -1.0f : 1.0f);
            n = g.toWorldDirection(local);
        }
    } else {
        Vec3 core{};
        Vec3 unused{};
        closestSegments(g.segmentStart(), g.segmentEnd(), p, p, core, unused);
        n = (p - core).normalized();
    }
    if (n.sqrLength() == 0.0f) n = -direction;  // a zero-size shape has no side to face
    return ShapeRayHit{s.t0 * maxDistance, n};
}

}  // namespace velmora::engine::physics
