// The strikers' procedural figures: every pose of every state keeps a foot on the floor
// and the body in one piece, the swing moves the racket through a real arc, poses repeat
// for the same time, and the figure takes its size from the scene's stand-in parts.
#include <gtest/gtest.h>

#include <cmath>

#include "frontend/gl/StrikerFigure.h"

namespace {

namespace fe = velmora::frontend;
using velmora::engine::PoseKind;
using velmora::engine::Vec3;

class Collect : public fe::FigureSink {
public:
    void add(fe::FigurePart part, const velmora::engine::MeshData& mesh, const fe::Mat4& local,
             float, bool) override {
        ++pieces[static_cast<int>(part)];
        for (const Vec3& p : mesh.positions) lowest = std::min(lowest, local.transformPoint(p).y);
    }
    int pieces[5] = {0, 0, 0, 0, 0};
    float lowest = 1e9f;
};

TEST(StrikerFigure, EveryPoseStandsOnTheFloorInOnePiece) {
    // The lower foot stands on the floor; only a running stride lifts the body (bob).
    const fe::FigureDimensions d;  // 1.8 m, feet at y = -0.9
    for (const PoseKind kind :
         {PoseKind::Idle, PoseKind::Run, PoseKind::Ready, PoseKind::Swing, PoseKind::Serve}) {
        for (const float t : {0.0f, 0.1f, 0.21f, 0.37f, 0.6f, 1.3f}) {
            SCOPED_TRACE(std::string(velmora::engine::poseName(kind)) + " at " + std::to_string(t));
            const fe::FigurePose pose = fe::StrikerPose::at(kind, t);
            if (kind != PoseKind::Run) {
                EXPECT_EQ(pose.bob, 0.0f);
            }
            EXPECT_GE(pose.bob, 0.0f);
            const fe::StrikerFigure::Joints j = fe::StrikerFigure::solve(pose, d);
            const float lowAnkle = std::min(j.ankle[0].y, j.ankle[1].y);
            EXPECT_NEAR(lowAnkle, d.feet.y + 0.035f * d.height + pose.bob, 1e-3f);
            EXPECT_GT(j.head.y, j.shoulderCentre.y);
            EXPECT_GT(j.shoulderCentre.y, j.hip.y);
            EXPECT_GT(j.head.y - d.feet.y, 0.8f * d.height);
            EXPECT_LT(j.head.y - d.feet.y, 1.05f * d.height);
            // The racket is held: its head lies one grip and shaft away from the right hand.
            EXPECT_NEAR(distance(j.racketCentre, j.wrist[0]), 0.26f + d.racketRadiusAlong, 1e-3f);
            EXPECT_NEAR(dot(j.racketAxis, j.racketFace), 0.0f, 1e-4f);
            Collect c;
            fe::StrikerFigure::build(fe::StrikerPose::at(kind, t), d, c);
            EXPECT_GT(c.pieces[static_cast<int>(fe::FigurePart::Uniform)], 0);
            EXPECT_GT(c.pieces[static_cast<int>(fe::FigurePart::Skin)], 0);
            EXPECT_GT(c.pieces[static_cast<int>(fe::FigurePart::Strings)], 0);
            EXPECT_NEAR(c.lowest, d.feet.y + pose.bob, 0.01f);  // the shoes' soles
        }
    }
}

TEST(StrikerFigure, TheSwingCarriesTheRacketFromBehindToAcrossTheBody) {
    const fe::FigureDimensions d;
    const auto at = [&](float t) {
        return fe::StrikerFigure::solve(fe::StrikerPose::at(PoseKind::Swing, t), d);
    };
    const auto start = at(0.0f);
    const auto contact = at(fe::StrikerPose::kSwingSeconds * 0.45f);
    const auto follow = at(fe::StrikerPose::kSwingSeconds);
    EXPECT_LT(start.racketCentre.z, contact.racketCentre.z);    // drawn back, then forward
    EXPECT_GT(contact.racketCentre.y, start.shoulderCentre.y);  // met high
    EXPECT_LT(follow.racketCentre.x, contact.racketCentre.x);   // through to the left side
    // Long after, the figure is back in the ready stance.
    const auto later = fe::StrikerFigure::solve(fe::StrikerPose::at(PoseKind::Swing, 3.0f), d);
    const auto ready = fe::StrikerFigure::solve(
        fe::StrikerPose::at(PoseKind::Ready, 3.0f - fe::StrikerPose::kSwingSeconds), d);
    EXPECT_NEAR(distance(later.racketCentre, ready.racketCentre), 0.0f, 1e-4f);
}

TEST(StrikerFigure, PosesRepeatAndRunningMovesTheLegs) {
    const auto a = fe::StrikerFigure::solve(fe::StrikerPose::at(PoseKind::Run, 0.3f), {});
    const auto b = fe::StrikerFigure::solve(fe::StrikerPose::at(PoseKind::Run, 0.3f), {});
    EXPECT_EQ(a.ankle[0], b.ankle[0]);
    const auto c =
        fe::StrikerFigure::solve(fe::StrikerPose::at(PoseKind::Run, 0.3f + 0.5f / 2.4f), {});
    EXPECT_GT(distance(a.ankle[0], c.ankle[0]), 0.2f);  // half a stride later the right foot moved
    // A broken state time reads as the pose's start.
    const auto n = fe::StrikerFigure::solve(fe::StrikerPose::at(PoseKind::Run, std::nanf("")), {});
    const auto zero = fe::StrikerFigure::solve(fe::StrikerPose::at(PoseKind::Run, 0.0f), {});
    EXPECT_EQ(n.knee[1], zero.knee[1]);
}

TEST(StrikerFigure, TakesItsSizeFromTheSceneStandIns) {
    // The match scene's stand-ins: a body capsule of half height 0.78 centred 0.12 above
    // the feet's level -0.9, a 0.24 head on top, a 0.22 x 0.28 racket head.
    const fe::FigureDimensions d = fe::FigureDimensions::measure(
        {-0.3f, -0.12f, 0.0f}, {0.44f, 0.78f, 0.44f}, {-0.3f, 0.78f, 0.0f}, {0.24f, 0.24f, 0.24f},
        {0.22f, 0.006f, 0.28f}, {0.03f, 0.16f, 0.03f});
    EXPECT_NEAR(d.feet.x, -0.3f, 1e-6f);
    EXPECT_NEAR(d.feet.y, -0.9f, 1e-6f);
    EXPECT_NEAR(d.height, 1.8f, 1e-5f);
    EXPECT_NEAR(d.headRadius, 0.12f, 1e-6f);
    EXPECT_NEAR(d.racketRadiusAcross, 0.11f, 1e-6f);
    EXPECT_NEAR(d.racketRadiusAlong, 0.14f, 1e-6f);
    // Stand-ins of no sensible size keep a person's height.
    EXPECT_NEAR(fe::FigureDimensions::measure({}, {0.1f, 0.0f, 0.1f}, {}, {}, {}, {}).height, 1.8f,
                1e-6f);
}

}  // namespace
