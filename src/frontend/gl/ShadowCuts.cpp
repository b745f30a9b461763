/*
 * Lays a grid of cells over a cube or plane, asks ShadowReach about each cell of the faces turned
 * to the sun, and returns a mesh split only at the grid lines where the answer changes. The marks
 * are kept per axis and shared by all tested faces, so a change found on one face also splits the
 * others that run along that axis. Shapes of another type, or with one cell on each axis, leave
 * before any test is made.
 */
#include "frontend/gl/ShadowCuts.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace velmora::frontend {

std::optional<engine::MeshData> ShadowCuts::along(engine::PrimitiveType type, const Mat4& world,
                                                  const ShadowReach& reach,
                                                  const std::vector<int>& near,
                                                  engine::Vec3 toLight, float cell) {
    const bool plane = type == engine::PrimitiveType::Plane;
    if (!plane && type != engine::PrimitiveType::Cube) return std::nullopt;
    const float extent = plane ? 10.0f : 1.0f;  // the primitive's local size
    const engine::Vec3 axes[3] = {world.column(0), world.column(1), world.column(2)};
    // The cells' edges along each axis, as fractions of the side.
    std::vector<float> grid[3];
    bool big = false;
    for (int a = 0; a < 3; ++a) {
        const float size = plane && a == 1 ? 0.0f : axes[a].length() * extent;
        // Rounding up keeps a cell no longer than `cell` until the cap of 64: a side of 20 with
        // cells of 1.5 gives ceil(13.33) = 14. Past the cap the cells grow instead. A plane's y
        // axis has size 0 and gets one cell.
        const int cells = std::clamp(static_cast<int>(std::ceil(size / cell)), 1, 64);
        big = big || cells > 1;
        for (int i = 0; i <= cells; ++i)
            grid[a].push_back(static_cast<float>(i) / static_cast<float>(cells));
    }
    if (!big) return std::nullopt;
    // Mirrored placements turn the faces' winding and so their outside (as the builder does).
    const float handed = dot(axes[0], cross(axes[1], axes[2])) < 0.0f ? -1.0f : 1.0f;
    // cut[a][i] is set when the grid line grid[a][i] must stay as an edge of the mesh.
    std::vector<std::uint8_t> cut[3];
    for (int a = 0; a < 3; ++a) cut[a].assign(grid[a].size(), 0);
    bool anyShaded = false, anyLit = false;
    for (int fixed = 0; fixed < 3; ++fixed) {
        if (plane && fixed != 1) continue;
        // The face's two axes in turn, so their cross product points out of the +side.
        const int u = (fixed + 1) % 3, v = (fixed + 2) % 3;
        for (const float side : {1.0f, -1.0f}) {
            if (plane && side < 0.0f) continue;
            const engine::Vec3 outward = cross(axes[u], axes[v]) * (side * handed);
            // Written as a negated test so that a face edge-on to the sun is skipped too.
            if (!(dot(outward, toLight) > 0.0f)) continue;  // no sun: never read
            const auto corner = [&](std::size_t i, std::size_t j) {
                float p[3];
                p[fixed] = plane ? 0.0f : side * 0.5f;
                p[u] = (grid[u][i] - 0.5f) * extent;
                p[v] = (grid[v][j] - 0.5f) * extent;
                return world.transformPoint({p[0], p[1], p[2]});
            };
            const std::size_t nu = grid[u].size() - 1, nv = grid[v].size() - 1;
            std::vector<std::uint8_t> shaded(nu * nv);
            for (std::size_t j = 0; j < nv; ++j)
                for (std::size_t i = 0; i < nu; ++i) {
                    const engine::Vec3 a = corner(i, j), b = corner(i + 1, j),
                                       c = corner(i + 1, j + 1), d = corner(i, j + 1);
                    const bool s = reach.mayShade(a, b, c, near) || reach.mayShade(a, c, d, near);
                    shaded[j * nu + i] = s ? 1 : 0;
                    (s ? anyShaded : anyLit) = true;
                }
            for (std::size_t j = 0; j < nv; ++j)
                for (std::size_t i = 1; i < nu; ++i)
                    if (shaded[j * nu + i - 1] != shaded[j * nu + i]) cut[u][i] = 1;
            for (std::size_t j = 1; j < nv; ++j)
                for (std::size_t i = 0; i < nu; ++i)
                    if (shaded[(j - 1) * nu + i] != shaded[j * nu + i]) cut[v][j] = 1;
        }
    }
    if (!anyShaded || !anyLit) return std::nullopt;  // one kind throughout: nothing to part
    std::vector<float> fractions[3];
    // Both ends stay whether marked or not, so the pieces still cover the whole side.
    for (int a = 0; a < 3; ++a)
        for (std::size_t i = 0; i < grid[a].size(); ++i)
            if (i == 0 || i + 1 == grid[a].size() || cut[a][i]) fractions[a].push_back(grid[a][i]);
    return plane ? engine::Mesh::plane(extent, fractions[0], fractions[2])
                 : engine::Mesh::box(fractions[0], fractions[1], fractions[2]);
}

}  // namespace velmora::frontend
