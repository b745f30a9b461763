#pragma once
// A big box or plane cut where a static shadow's edge may cross it. Each of its sunward
// faces is tested in square cells; a cut runs between two cells only where one of them may
// be shaded and its neighbour not, so the shadowed strips come apart from the rest while
// the surface keeps few triangles (a software GL pays for each one, the more the longer it
// is: finer cells, or thin strips along the edges where neighbours touch, made rally
// frames slower, not faster). The cuts run through the whole shape, so its faces still
// share every point of their edges.
#include <optional>
#include <vector>

#include "frontend/gl/Mat4.h"
#include "frontend/gl/ShadowReach.h"
#include "platform/render/Mesh.h"

namespace velmora::frontend {

class ShadowCuts {
public:
    // The cube or plane primitive placed by `world`, cut among cells `cell` metres a side,
    // tested against the casters `near` of `reach` under a sun towards `toLight`; nothing
    // when no cut helps (another kind, a small shape, all of it shaded or none).
    static std::optional<engine::MeshData> along(engine::PrimitiveType type, const Mat4& world,
                                                 const ShadowReach& reach,
                                                 const std::vector<int>& near, engine::Vec3 toLight,
                                                 float cell);
};

}  // namespace velmora::frontend
