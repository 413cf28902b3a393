// Camera operations: angle ranges and steps along the heading.
#include "nav/camera.h"
#include "scene/init.h"

#include <gtest/gtest.h>

namespace {

// The tests act on the one global camera: each places it with placeCamera, calls an operation and
// reads the fields back. That state outlives a test, so every case places the camera afresh rather
// than relying on the one before. Table rows fill their struct's fields in declaration order.
struct ClampCase {
    float yaw, pitch;
    float expectedYaw, expectedPitch;
};

// Yaw wraps into 0 up to but not including 360, while pitch stops at -90 or 90. So yaw -721 gains
// three turns (1080) and gives 359, but pitch 90.5 is cut to 90.
TEST(Camera, ClampBringsAnglesIntoRange) {
    const ClampCase cases[] = {
        {-1, 0, 359, 0},  {360, 0, 0, 0}, {725, 0, 5, 0},   {359, 0, 359, 0},    {0, 90.5f, 0, 90},
        {0, -91, 0, -90}, {0, 90, 0, 90}, {0, -90, 0, -90}, {-721, 45, 359, 45}, {0, 0, 0, 0},
    };
    for (const ClampCase &c : cases) {
        placeCamera({0, 1.5f, 8, c.yaw, c.pitch});
        clampCameraAngles();
        EXPECT_FLOAT_EQ(camera.yaw, c.expectedYaw) << "yaw " << c.yaw;
        EXPECT_FLOAT_EQ(camera.pitch, c.expectedPitch) << "pitch " << c.pitch;
        EXPECT_GE(camera.yaw, 0.0f);
        EXPECT_LT(camera.yaw, 360.0f);
    }
}

// Adding 360 to -1e-6 rounds to exactly 360 in a float, so one addition alone would break the
// half-open range.
TEST(Camera, TinyNegativeYawEndsInRange) {
    placeCamera({0, 1.5f, 8, -1e-6f, 0});
    clampCameraAngles();
    EXPECT_GE(camera.yaw, 0.0f);
    EXPECT_LT(camera.yaw, 360.0f);
}

struct MoveCase {
    float yaw, pitch, headingOffset;
    float expectedX, expectedZ;
};

// From (0, 8) the expected point is x = -0.25 sin(yaw + headingOffset), z = 8 - 0.25 cos(yaw +
// headingOffset). At yaw 45 both parts are 0.1767767, whatever the pitch.
TEST(Camera, MoveStepsAQuarterUnitAlongTheHeading) {
    const MoveCase cases[] = {
        {0, 0, 0, 0, 7.75f},   // forward along -z
        {0, 0, 180, 0, 8.25f}, // back
        {0, 0, 90, -0.25f, 8}, // sideways to the left
        {0, 0, 270, 0.25f, 8}, // sideways to the right
        {90, 0, 0, -0.25f, 8}, // turned left, forward goes to -x
        {0, 90, 0, 0, 7.75f},  // looking straight up still walks level
        {45, -30, 0, -0.1767767f, 7.8232233f},
    };
    for (const MoveCase &c : cases) {
        placeCamera({0, 1.5f, 8, c.yaw, c.pitch});
        moveCamera(0.5f, c.headingOffset);
        EXPECT_NEAR(camera.x, c.expectedX, 1e-6)
            << "yaw " << c.yaw << " offset " << c.headingOffset;
        EXPECT_NEAR(camera.z, c.expectedZ, 1e-6)
            << "yaw " << c.yaw << " offset " << c.headingOffset;
        EXPECT_EQ(camera.y, 1.5f);
        EXPECT_EQ(camera.yaw, c.yaw);
        EXPECT_EQ(camera.pitch, c.pitch);
    }
}

TEST(Camera, ForwardThenBackReturnsToTheStart) {
    placeCamera({0, 1.5f, 8, 0, 0});
    moveCamera(0.5f, 0);
    EXPECT_FLOAT_EQ(camera.z, 7.75f);
    moveCamera(0.5f, 180);
    EXPECT_NEAR(camera.z, 8.0f, 1e-6);
    EXPECT_NEAR(camera.x, 0.0f, 1e-6);
}

// Every field starts away from the start pose, so a field wrongly set or wrongly left alone shows
// up.
TEST(Camera, StartSetsOnlyTheEyesHeightAndDepth) {
    placeCamera({3, 7, -2, 45, -10});
    setCameraStart();
    EXPECT_EQ(camera.x, 3.0f);
    EXPECT_EQ(camera.y, 1.5f);
    EXPECT_EQ(camera.z, 8.0f);
    EXPECT_EQ(camera.yaw, 45.0f);
    EXPECT_EQ(camera.pitch, -10.0f);
}

TEST(Camera, PlaceTakesEveryFieldAsGiven) {
    placeCamera({-1.25f, 2.5f, 3.75f, 400, -100}); // out of range: placing does not clamp
    EXPECT_EQ(camera.x, -1.25f);
    EXPECT_EQ(camera.y, 2.5f);
    EXPECT_EQ(camera.z, 3.75f);
    EXPECT_EQ(camera.yaw, 400.0f);
    EXPECT_EQ(camera.pitch, -100.0f);
}

struct TurnCase {
    float yaw, pitch;
    double yawChange, pitchChange;
    float expectedYaw, expectedPitch;
};

// The sum is brought into range, not the change: 0 - 720.5 + 1080 gives yaw 359.5, and 89.5 + 1
// stops at pitch 90.
TEST(Camera, TurnAddsThenKeepsTheAnglesInRange) {
    const TurnCase cases[] = {
        {0, 0, 1, 0, 1, 0},           {0, 0, -1, 0, 359, 0},       {359, 0, 1, 0, 0, 0},
        {0, 89.5f, 0, 1, 0, 90},      {0, -89, 0, -5, 0, -90},     {10, 20, -5, -0.5, 5, 19.5f},
        {0, 0, -720.5, 0, 359.5f, 0}, {180, 0, 0.1, 0, 180.1f, 0},
    };
    for (const TurnCase &c : cases) {
        placeCamera({1, 1.5f, 2, c.yaw, c.pitch});
        turnCamera(c.yawChange, c.pitchChange);
        EXPECT_FLOAT_EQ(camera.yaw, c.expectedYaw) << "from " << c.yaw << " by " << c.yawChange;
        EXPECT_FLOAT_EQ(camera.pitch, c.expectedPitch)
            << "from " << c.pitch << " by " << c.pitchChange;
        // Turning must leave the eye where it stands.
        EXPECT_EQ(camera.x, 1.0f);
        EXPECT_EQ(camera.z, 2.0f);
    }
}

} // namespace
