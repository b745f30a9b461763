/*
 * Turns a pose's joint angles and a set of measured sizes into the placed meshes of a standing
 * figure with a racket. The sizes come from the scene's transforms, solve works from the floor up
 * to the hips and then out to the wrists and the racket, and build calls solve and passes a mesh
 * and a matrix for each piece to the sink. build works out the torso and pelvis rotations again
 * with the same formulas as solve, so a change to one must be made in both or the meshes tilt away
 * from their joints. Index 0 is the right side in the paired arrays, and nothing is kept between
 * calls.
 */
#include "frontend/gl/StrikerFigure.h"

#include <algorithm>
#include <cmath>

#include "frontend/gl/Shapes.h"

namespace velmora::frontend {

using engine::Quat;
using engine::Vec3;

namespace {

// Proportions, as fractions of the figure's height.
constexpr float kHipHeight = 0.53f;
constexpr float kTorso = 0.29f;
constexpr float kNeck = 0.045f;
constexpr float kShoulderHalfWidth = 0.105f;
constexpr float kHipHalfWidth = 0.055f;
constexpr float kUpperArm = 0.165f;
constexpr float kForeArm = 0.15f;
constexpr float kThigh = 0.245f;
constexpr float kShin = 0.245f;
constexpr float kAnkle = 0.035f;
// Racket: grip from the hand, then the shaft up to the head.
constexpr float kGripBelow = 0.04f;
constexpr float kGripAbove = 0.14f;
constexpr float kShaft = 0.12f;

Quat rotationRad(float radians, Vec3 axis) {
    // Poses are in radians while angleAxis takes degrees, hence the conversion.
    return Quat::angleAxis(radians * engine::kRad2Deg, axis);
}

// A frame whose y axis runs from `a` to `b`, x and z as close to the hints as possible,
// scaled by (sx, 1, sz), centred between them.
Mat4 along(Vec3 a, Vec3 b, Vec3 xHint, float sx = 1.0f, float sz = 1.0f) {
    Vec3 y = (b - a).normalized();
    // Two coincident points give no direction, so the frame stands upright instead of collapsing.
    if (y.sqrLength() == 0.0f) y = {0, 1, 0};
    Vec3 z = cross(xHint, y).normalized();
    // A hint parallel to the limb leaves no cross product; the x axis is tried next, and a limb
    // that runs along x itself ends with z as its side.
    if (z.sqrLength() == 0.0f) z = cross(Vec3{1, 0, 0}, y).normalized();
    if (z.sqrLength() == 0.0f) z = {0, 0, 1};
    // Recomputed from y and z, so the three axes are square to each other even when the hint was
    // not square to the limb.
    const Vec3 x = cross(y, z);
    Mat4 m;
    const Vec3 c = (a + b) * 0.5f;
    // Length is not scaled here: the mesh must already be as long as the distance from a to b,
    // which is why callers measure it first.
    const Vec3 cols[3] = {x * sx, y, z * sz};
    for (int col = 0; col < 3; ++col) {
        m.at(0, col) = cols[col].x;
        m.at(1, col) = cols[col].y;
        m.at(2, col) = cols[col].z;
    }
    m.at(0, 3) = c.x;
    m.at(1, 3) = c.y;
    m.at(2, 3) = c.z;
    return m;
}

Mat4 at(Vec3 p) { return Mat4::trs(p, Quat::identity(), Vec3::one()); }

void limb(FigureSink& sink, FigurePart part, Vec3 a, Vec3 b, float radius, Vec3 xHint,
          float shade = 1.0f, int sides = 8) {
    const float len = distance(a, b);
    const engine::MeshData mesh = engine::Mesh::capsule(radius, len * 0.5f, 4, sides);
    sink.add(part, mesh, along(a, b, xHint), shade, false);
}

}  // namespace

FigureDimensions FigureDimensions::measure(Vec3 bodyPosition, Vec3 bodyScale, Vec3 headPosition,
                                           Vec3 headScale, Vec3 racketHeadScale, Vec3 handleScale) {
    FigureDimensions d;
    // The body's y scale counts as half its height, so a body at y = 0 with scale 0.9 has its feet
    // at -0.9.
    d.feet = {bodyPosition.x, bodyPosition.y - std::abs(bodyScale.y), bodyPosition.z};
    d.headRadius = std::max(0.02f, std::abs(headScale.y) * 0.5f);
    const float top = headPosition.y + d.headRadius;
    d.height = top - d.feet.y;
    // Written as a negated range test so that a NaN height also falls back to 1.8.
    if (!(d.height > 0.3f && d.height < 10.0f)) d.height = 1.8f;
    const float rx = std::abs(racketHeadScale.x) * 0.5f;
    const float rz = std::abs(racketHeadScale.z) * 0.5f;
    // The larger radius becomes the one along the shaft, whichever axis the scene used for it. If
    // either is nearly zero, both defaults stay, so the head keeps a sensible shape.
    if (rx > 0.01f && rz > 0.01f) {
        d.racketRadiusAcross = std::min(rx, rz);
        d.racketRadiusAlong = std::max(rx, rz);
    }
    if (std::abs(handleScale.x) > 0.001f) d.handleRadius = std::abs(handleScale.x) * 0.5f;
    return d;
}

StrikerFigure::Joints StrikerFigure::solve(const FigurePose& pose, const FigureDimensions& d) {
    Joints j;
    const float h = d.height;
    // The lean is applied first, about the figure's own right axis, and the twist then turns the
    // leaned torso about the vertical; swapping them would lean a twisted figure sideways.
    const Quat torso = rotationRad(pose.twist, Vec3::up()) * rotationRad(pose.lean, Vec3::right());
    // The hips follow only part of the twist: 0.5 rad at the shoulders is 0.2 rad here. The lean
    // is left out, so bending the torso does not move the legs.
    const Quat pelvis = rotationRad(pose.twist * 0.4f, Vec3::up());

    // Legs first: the lower foot stands on the floor.
    Vec3 thighDir[2], shinDir[2];
    float reach = 0.0f;
    for (int i = 0; i < 2; ++i) {
        const float side = i == 0 ? 1.0f : -1.0f;
        thighDir[i] = pelvis.rotate(StrikerPose::direction(pose.thigh[i], side));
        shinDir[i] = pelvis.rotate(StrikerPose::direction(pose.shin[i], side));
        // The drop from hip to ankle of the leg that reaches lower. Bent knees shorten it, which
        // is how a crouch lowers the whole body without the pose saying so.
        reach = std::max(reach, -(thighDir[i].y * kThigh + shinDir[i].y * kShin) * h);
    }
    // Both legs raised to hip level or above leave nothing to stand on, so the hip takes its
    // standing height.
    if (reach <= 0.0f) reach = (kHipHeight - kAnkle) * h;
    // With straight legs and height 1.8 the reach is 0.49 * 1.8 = 0.882 and the ankle 0.063, so
    // the hip is 0.945 above the floor; bob then lifts everything, feet included.
    j.hip = {d.feet.x, d.feet.y + kAnkle * h + reach + pose.bob, d.feet.z};
    for (int i = 0; i < 2; ++i) {
        const float side = i == 0 ? 1.0f : -1.0f;
        j.hipJoint[i] = j.hip + pelvis.rotate({side * kHipHalfWidth * h, 0, 0});
        j.knee[i] = j.hipJoint[i] + thighDir[i] * (kThigh * h);
        j.ankle[i] = j.knee[i] + shinDir[i] * (kShin * h);
    }

    // From here up the joints turn with the torso, lean included, so the arms and head follow it
    // while the legs do not.
    j.shoulderCentre = j.hip + torso.rotate({0, kTorso * h, 0});
    j.head = j.shoulderCentre + torso.rotate({0, kNeck * h + d.headRadius, 0});
    Vec3 foreDir[2];
    for (int i = 0; i < 2; ++i) {
        const float side = i == 0 ? 1.0f : -1.0f;
        j.shoulder[i] =
            j.shoulderCentre + torso.rotate({side * kShoulderHalfWidth * h, -0.02f * h, 0});
        j.elbow[i] = j.shoulder[i] +
                     torso.rotate(StrikerPose::direction(pose.upperArm[i], side)) * (kUpperArm * h);
        foreDir[i] = torso.rotate(StrikerPose::direction(pose.foreArm[i], side));
        j.wrist[i] = j.elbow[i] + foreDir[i] * (kForeArm * h);
    }

    // The racket continues the right forearm, tipped up by the wrist.
    const Vec3 f = foreDir[0];
    // The part of world up that is square to the forearm. A vertical forearm has none, and the
    // torso's forward direction takes its place.
    Vec3 lift = Vec3::up() - f * dot(Vec3::up(), f);
    if (lift.normalized().sqrLength() == 0.0f)
        lift = torso.rotate(Vec3::forward()) - f * dot(torso.rotate(Vec3::forward()), f);
    lift = lift.normalized();
    // f and lift are square unit vectors, so the wrist angle is a plain rotation between them: 0
    // continues the forearm, pi / 2 stands the racket at right angles to it.
    j.racketAxis = (f * std::cos(pose.wrist) + lift * std::sin(pose.wrist)).normalized();
    // Grip and shaft are plain lengths, not multiplied by the figure's height. With the default
    // head radius the centre lies 0.14 + 0.12 + 0.14 = 0.40 from the wrist.
    j.racketCentre = j.wrist[0] + j.racketAxis * (kGripAbove + kShaft + d.racketRadiusAlong);
    // The strings face forward as far as the racket's line allows.
    const Vec3 forward = torso.rotate(Vec3::forward());
    // Removing the share along the axis keeps the face square to the racket, which build needs for
    // an undistorted head matrix. A racket pointing straight forward uses up instead.
    Vec3 face = forward - j.racketAxis * dot(forward, j.racketAxis);
    if (face.normalized().sqrLength() == 0.0f)
        face = Vec3::up() - j.racketAxis * dot(Vec3::up(), j.racketAxis);
    j.racketFace = face.normalized();
    return j;
}

void StrikerFigure::build(const FigurePose& pose, const FigureDimensions& d, FigureSink& sink) {
    const Joints j = solve(pose, d);
    const float h = d.height;
    const Quat torso = rotationRad(pose.twist, Vec3::up()) * rotationRad(pose.lean, Vec3::right());
    const Quat pelvis = rotationRad(pose.twist * 0.4f, Vec3::up());
    const Vec3 torsoRight = torso.rotate(Vec3::right());
    const Vec3 up = torso.rotate(Vec3::up());

    // Torso: a flattened capsule whose texture seam is at the back, so a uniform's design
    // shows on the chest.
    {
        const float r = 0.075f * h;
        const Vec3 a = j.hip + up * (0.04f * h);
        const Vec3 b = j.shoulderCentre;
        // Half the length is cut by 0.4 of the radius to allow for the rounded ends, and held at
        // zero for a torso shorter than that.
        const engine::MeshData mesh =
            engine::Mesh::capsule(r, std::max(0.0f, distance(a, b) * 0.5f - r * 0.4f), 6, 12);
        // The negated hint turns the frame half round its long axis, which puts the seam behind.
        // The scales widen 0.075h to about 0.101h sideways and flatten it to about 0.056h in
        // depth.
        sink.add(FigurePart::Uniform, mesh, along(a, b, torsoRight * -1.0f, 1.35f, 0.75f), 1.0f,
                 false);
    }
    // Shorts around the hips.
    {
        const Vec3 pelvisRight = pelvis.rotate(Vec3::right());
        const float r = 0.07f * h;
        const engine::MeshData mesh = engine::Mesh::capsule(r, 0.03f * h, 4, 10);
        // Placed along world up and turned only by the pelvis, so the shorts stay level when the
        // torso leans.
        sink.add(FigurePart::Uniform, mesh,
                 along(j.hip - Vec3{0, 0.05f * h, 0}, j.hip + Vec3{0, 0.03f * h, 0}, pelvisRight,
                       1.35f, 0.85f),
                 0.55f, false);
    }
    // Neck, head and hair.
    limb(sink, FigurePart::Skin, j.shoulderCentre, j.head - up * d.headRadius, 0.022f * h,
         torsoRight);
    sink.add(FigurePart::Skin, engine::Mesh::sphere(d.headRadius, 8, 14), at(j.head), 1.0f, false);
    {
        // Hair: a slightly larger sphere set up and back, so the face stays clear.
        const Vec3 back = torso.rotate(Vec3::forward()) * (-0.22f * d.headRadius);
        // Hair is sent as the Shoe part, so it shares the shoes' paint, slightly darker. In front
        // it reaches 1.05 - 0.22 = 0.83 of the head's radius, behind 1.27.
        sink.add(FigurePart::Shoe, engine::Mesh::sphere(d.headRadius * 1.05f, 8, 12),
                 at(j.head + up * (0.2f * d.headRadius) + back), 0.9f, false);
    }
    // Arms: sleeves in the uniform, skin below the elbow, a hand at the wrist.
    for (int i = 0; i < 2; ++i) {
        limb(sink, FigurePart::Uniform, j.shoulder[i], j.elbow[i], 0.03f * h, torsoRight);
        limb(sink, FigurePart::Skin, j.elbow[i], j.wrist[i], 0.023f * h, torsoRight);
        sink.add(FigurePart::Skin, engine::Mesh::sphere(0.03f * h, 4, 6), at(j.wrist[i]), 1.0f,
                 false);
    }
    // Legs and shoes.
    const Vec3 pelvisRight = pelvis.rotate(Vec3::right());
    for (int i = 0; i < 2; ++i) {
        limb(sink, FigurePart::Skin, j.hipJoint[i], j.knee[i], 0.042f * h, pelvisRight);
        limb(sink, FigurePart::Skin, j.knee[i], j.ankle[i], 0.032f * h, pelvisRight);
        const Vec3 toe =
            j.ankle[i] + pelvis.rotate(Vec3::forward()) * (0.035f * h) - Vec3{0, 0.012f * h, 0};
        // Turned by the pelvis alone, so the sole stays level however the shin tilts. Its
        // underside is 0.012h + 0.0225h = 0.0345h below the ankle, which solve puts 0.035h above
        // the floor for the lower foot, so the shoe just clears it.
        const Mat4 shoe = Mat4::trs(toe, pelvis, {0.065f * h, 0.045f * h, 0.15f * h});
        sink.add(FigurePart::Shoe, engine::Mesh::primitive(engine::PrimitiveType::Cube)->data(),
                 shoe, 1.0f, false);
    }
    // The racket: grip, shaft, frame and strings.
    const Vec3 axis = j.racketAxis;
    // Axis cross face gives a right-handed frame with x across the head, y along the racket and z
    // out of the strings; ring and ellipse share it, so they stay concentric.
    const Vec3 across = cross(axis, j.racketFace).normalized();
    const Vec3 wrist = j.wrist[0];
    limb(sink, FigurePart::Frame, wrist - axis * kGripBelow, wrist + axis * kGripAbove,
         d.handleRadius * 1.4f, across, 0.6f);
    limb(sink, FigurePart::Frame, wrist + axis * kGripAbove,
         j.racketCentre - axis * d.racketRadiusAlong, 0.006f, across, 1.0f, 4);
    Mat4 head;
    const Vec3 cols[3] = {across, axis, j.racketFace};
    for (int col = 0; col < 3; ++col) {
        head.at(0, col) = cols[col].x;
        head.at(1, col) = cols[col].y;
        head.at(2, col) = cols[col].z;
    }
    head.at(0, 3) = j.racketCentre.x;
    head.at(1, 3) = j.racketCentre.y;
    head.at(2, 3) = j.racketCentre.z;
    sink.add(FigurePart::Frame,
             Shapes::ring(d.racketRadiusAcross, d.racketRadiusAlong, 0.008f, 16, 4), head, 1.0f,
             false);
    // Slightly smaller than the frame, so the rim of the strings stays within it: 0.11 across
    // becomes 0.1056.
    sink.add(FigurePart::Strings,
             Shapes::ellipse(d.racketRadiusAcross * 0.96f, d.racketRadiusAlong * 0.96f, 16), head,
             1.0f, false);
}

}  // namespace velmora::frontend
