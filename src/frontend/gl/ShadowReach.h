#pragma once
// Where the static shadow map can darken anything at all. Every static shadow caster is a
// box (its mesh's bounds under its world matrix, so a slanted parallelepiped in general);
// its shadow lies inside that box swept on along the light. A surface outside every sweep
// is sunlit wherever it is seen, so the renderer draws it without reading the map: on a
// software GL that read is about a fifth of a rally frame, and only a few strips of the
// hall (the floor beside the stands, the court under the net, part of the stands) lie in a
// static shadow.
//
// The tests are conservative: a surface they pass may still be sunlit, never the other
// way round. Casters grow across the light by a margin (a pixel reads the nearest texel,
// up to half a texel's diagonal aside); a surface is shaded only where it lies deeper
// than the map's depth bias behind a caster, so it is tested that much nearer the light;
// and a convex caster is left out of its own test (it cannot shade itself: its faces
// towards the light are its outside, the others get no sun).
#include <cstdint>
#include <vector>

#include "platform/Math.h"

namespace velmora::frontend {

class ShadowReach {
public:
    struct Caster {
        engine::Vec3 centre;
        engine::Vec3 half[3];         // from the centre to the middle of a face, per edge
        const void* owner = nullptr;  // what it was made from (a renderer)
        bool convex = true;           // shades nothing of its own owner
    };

    // `direction`: where the light travels. Casters above `top` are left out and the others
    // cut there where they stand upright (the map ignores what is higher: a hall's roof).
    // `margin`: metres casters grow by across the light; `lift`: metres receivers are moved
    // towards the light.
    void reset(engine::Vec3 direction, float top, float margin, float lift,
               std::vector<Caster> casters);
    void clear();
    bool empty() const { return casters_.empty(); }
    // Changes whenever what reset() was given changes.
    std::uint64_t key() const { return key_; }

    // The casters whose shadow may reach the world box `lo`..`hi` (not `owner`'s own,
    // when convex), as indices for mayShade().
    void castersNear(engine::Vec3 lo, engine::Vec3 hi, const void* owner,
                     std::vector<int>& out) const;
    // Whether one of `casters` may shade the triangle a, b, c.
    bool mayShade(engine::Vec3 a, engine::Vec3 b, engine::Vec3 c,
                  const std::vector<int>& casters) const;

private:
    // Whether the receiver, given by its projection onto an axis, lies apart from the
    // caster's sweep along some axis: the receiver's own face normals and edges, the
    // caster's faces and edges, the light, and their crossings.
    template <class Project>
    bool apart(const Caster& c, const engine::Vec3* normals, int normalCount,
               const engine::Vec3* edges, int edgeCount, Project project) const;

    engine::Vec3 direction_{0, -1, 0};
    float margin_ = 0.0f;
    float lift_ = 0.0f;
    std::vector<Caster> casters_;
    std::uint64_t key_ = 0;
};

}  // namespace velmora::frontend
