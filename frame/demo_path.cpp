// The fixed path the eye follows through the hall in the time demo and the benchmark.
#include "frame/demo_path.h"

#include "nav/camera.h"

namespace {

constexpr float EYE_HEIGHT = 1.5f;

// One point of the path: the eye on the floor plan, its heading and its tilt, in degrees.
struct PathPoint {
    float x, z, yaw, pitch;
};

constexpr int DEMO_PATH_POINTS = 9;

// From the start position down the hall past the exhibits and the dais, a look at each torch
// and up at the galleries, then back, ending where it began so that a loop has no jump.
const PathPoint DEMO_PATH[DEMO_PATH_POINTS] = {
    {0.0f, 8.0f, 0.0f, 0.0f},      {0.0f, 0.0f, 0.0f, -10.0f},  {3.0f, -6.0f, -40.0f, 0.0f},
    {4.0f, -14.0f, -60.0f, 10.0f}, {0.0f, -22.0f, 0.0f, 25.0f}, {-4.0f, -14.0f, 60.0f, 10.0f},
    {-3.0f, -4.0f, 140.0f, 0.0f},  {0.0f, 4.0f, 270.0f, -5.0f}, {0.0f, 8.0f, 360.0f, 0.0f},
};

float blend(float from, float to, double share) {
    return static_cast<float>(from + (static_cast<double>(to) - from) * share);
}

} // namespace

void followDemoPath(int frame, int frameCount) {
    const double along =
        frameCount > 1 ? static_cast<double>(frame) / (frameCount - 1) * (DEMO_PATH_POINTS - 1)
                       : 0.0;
    int leg = static_cast<int>(along);
    if (leg > DEMO_PATH_POINTS - 2) leg = DEMO_PATH_POINTS - 2;
    if (leg < 0) leg = 0;
    const double share = along - leg;
    const PathPoint &from = DEMO_PATH[leg];
    const PathPoint &to = DEMO_PATH[leg + 1];
    placeCamera({blend(from.x, to.x, share), EYE_HEIGHT, blend(from.z, to.z, share),
                 blend(from.yaw, to.yaw, share), blend(from.pitch, to.pitch, share)});
    // A yaw of 360 at the end is the start's heading again.
    clampCameraAngles();
}
