#pragma once
// Small pictures the menu screens paint for themselves at start: the drop-down's arrow and
// the posters of the cross-promoted games on the main menu's advertisement button. Each is
// painted once into the engine's texture table (a later load of the scene finds it there);
// without a renderer only the names are given, as nothing is drawn.
#include <string>
#include <vector>

namespace velmora::engine {
class Scene;
}  // namespace velmora::engine

namespace velmora::screens {

// A white triangle pointing down, tinted by the image that shows it.
std::string downArrowSprite(const engine::Scene& scene);
// One poster per cross-promoted game, in the order of the advertisement's games.
std::vector<std::string> promoPosterSprites(const engine::Scene& scene);

}  // namespace velmora::screens
