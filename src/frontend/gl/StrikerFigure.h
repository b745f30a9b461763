#pragma once
// A striker drawn as a stylised figure instead of the scene's stand-in capsule: torso
// and sleeves in the uniform (the body material, with its texture), shorts a shade
// darker, skin for head, neck, forearms, hands and legs, shoes, and the racket in the
// right hand with its frame and strings. The figure takes its size from the scene's
// stand-in parts and its joints from a FigurePose.
//
// Coordinates are the model object's own: x right, y up, z forward (toward the net).
#include "frontend/gl/Mat4.h"
#include "frontend/gl/StrikerPose.h"
#include "platform/Math.h"
#include "platform/render/Mesh.h"

namespace velmora::frontend {

enum class FigurePart { Uniform, Skin, Shoe, Frame, Strings };

// Where the figure stands and how big it is, in the model's space.
struct FigureDimensions {
    engine::Vec3 feet{0.0f, -0.9f, 0.0f};  // between the feet, on the floor
    float height = 1.8f;                   // feet to the top of the head
    float headRadius = 0.12f;
    float racketRadiusAcross = 0.11f;
    float racketRadiusAlong = 0.14f;
    float handleRadius = 0.015f;

    // From the scene's stand-ins: the body capsule's and the head sphere's local position
    // and scale, the racket head cylinder's and the handle's scale.
    static FigureDimensions measure(engine::Vec3 bodyPosition, engine::Vec3 bodyScale,
                                    engine::Vec3 headPosition, engine::Vec3 headScale,
                                    engine::Vec3 racketHeadScale, engine::Vec3 handleScale);
};

// Receives the figure's pieces: a mesh placed by `local` (model space), painted as `part`
// with its colour scaled by `shade`.
class FigureSink {
public:
    virtual ~FigureSink() = default;
    virtual void add(FigurePart part, const engine::MeshData& mesh, const Mat4& local, float shade,
                     bool doubleSided) = 0;
};

class StrikerFigure {
public:
    // The joints of a pose, model space (for tests and the racket's place).
    struct Joints {
        engine::Vec3 hip, shoulderCentre, head;
        engine::Vec3 shoulder[2], elbow[2], wrist[2];
        engine::Vec3 hipJoint[2], knee[2], ankle[2];
        engine::Vec3 racketCentre, racketAxis, racketFace;
    };

    static Joints solve(const FigurePose& pose, const FigureDimensions& dims);
    static void build(const FigurePose& pose, const FigureDimensions& dims, FigureSink& sink);
};

}  // namespace velmora::frontend
