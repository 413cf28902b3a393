// The fixed path the eye follows through the hall in the time demo and the benchmark.
#pragma once

// One point of the path: the eye on the floor plan, its heading and its tilt, in degrees.
struct PathPoint {
    float x, z, yaw, pitch;
};

constexpr int DEMO_PATH_POINTS = 9;
extern const PathPoint DEMO_PATH[DEMO_PATH_POINTS];

// Puts the camera where frame `frame` of `frameCount` lies on the path (the first frame at its
// first point, the last at its last), at the usual eye height.
void followDemoPath(int frame, int frameCount);
