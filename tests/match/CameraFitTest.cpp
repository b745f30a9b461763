// The match camera's fit to the screen's shape: on a screen narrower than 16:9 the view
// opens until it is as wide as at 16:9; on a wider one it keeps its vertical angle.
#include <gtest/gtest.h>

#include <cmath>

#include "match/CameraFit.h"
#include "platform/Math.h"

namespace velmora {
namespace {

// Half the horizontal view, radians, of a vertical field of view at an aspect.
float halfWidthAngle(float verticalFov, float aspect) {
    return std::atan(std::tan(verticalFov * 0.5f * engine::kDeg2Rad) * aspect);
}

TEST(MatchCameraFit, NarrowScreensKeepTheWidthOfSixteenByNineAndWideOnesTheHeight) {
    constexpr float kDesign = 42.0f;
    const float designWidth = halfWidthAngle(kDesign, CameraFit::kDesignAspect);
    struct Case {
        const char* screen;
        float aspect;
        bool keepsHeight;
    };
    const Case cases[] = {
        {"16:9", 16.0f / 9.0f, true}, {"19.5:9 phone", 844.0f / 390.0f, true},
        {"21:9", 21.0f / 9.0f, true}, {"4:3 tablet", 4.0f / 3.0f, false},
        {"square", 1.0f, false},      {"portrait", 390.0f / 844.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        const float fov = CameraFit::fieldOfViewFor(kDesign, c.aspect);
        if (c.keepsHeight) {
            EXPECT_FLOAT_EQ(fov, kDesign);
        } else {
            EXPECT_GT(fov, kDesign);
            EXPECT_LT(fov, 180.0f);
            EXPECT_NEAR(halfWidthAngle(fov, c.aspect), designWidth, 1e-4f);
        }
    }
    // A screen with no size yet leaves the view as designed.
    EXPECT_FLOAT_EQ(CameraFit::fieldOfViewFor(kDesign, 0.0f), kDesign);
    EXPECT_FLOAT_EQ(CameraFit::fieldOfViewFor(kDesign, std::nanf("")), kDesign);
}

}  // namespace
}  // namespace velmora
