#pragma once
// The scene objects the renderer draws as its own models instead of their primitive
// stand-ins, recognised by what the scene builder gives them:
//   - a striker's figure: an object with an Animator whose children include a mesh
//     renderer named "body" (the uniform: its material, texture included, dresses the
//     figure); "head" gives the skin, "racketHandle" the racket frame and "racketHead"
//     the strings. Those four stand-ins are not drawn themselves; the figure takes its size
//     from them and its pose from the animator's state and state time.
//   - the shuttle's skirt: a mesh renderer on an object named "skirt" (a cylinder in the
//     scene) is drawn as an open, scalloped cone in the cylinder's place, wide at its -y
//     end (the back of the shuttle) and narrow at +y, where it meets the cork.
//   - the crowd: "Spectator" bodies and their "SpectatorHead"s are drawn with the lightest
//     round shapes.
#include <string_view>

namespace velmora::frontend {

struct ModelKinds {
    static constexpr std::string_view kFigureBody = "body";
    static constexpr std::string_view kFigureHead = "head";
    static constexpr std::string_view kRacketHead = "racketHead";
    static constexpr std::string_view kRacketHandle = "racketHandle";
    static constexpr std::string_view kShuttleSkirt = "skirt";
    static constexpr std::string_view kSpectator = "Spectator";
    static constexpr std::string_view kSpectatorHead = "SpectatorHead";

    // True for the names of a figure's stand-in parts.
    static bool isFigurePart(std::string_view name) {
        return name == kFigureBody || name == kFigureHead || name == kRacketHead ||
               name == kRacketHandle;
    }
};

}  // namespace velmora::frontend
