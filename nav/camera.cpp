// The walker's eye: position and heading, kept in range, and the view transform of each frame.
#include "nav/camera.h"

#include "scene/init.h"
#include "sound/angles.h"

#include <GL/gl.h>
#include <cmath>

Camera camera = {0.0f, 0.0f, 0.0f, 0.0f, 0.0f};

namespace {

constexpr float MAX_PITCH = 90.0f;
constexpr float FULL_TURN = 360.0f;
// A step moves the eye by half its length.
constexpr double DISTANCE_PER_STEP = 0.5;

} // namespace

void setCameraStart() {
    camera.z = CAMERA_START_Z;
    camera.y = CAMERA_START_Y;
}

void placeCamera(const Camera &at) { camera = at; }

void turnCamera(double yawChange, double pitchChange) {
    camera.yaw = static_cast<float>(camera.yaw + yawChange);
    camera.pitch = static_cast<float>(camera.pitch + pitchChange);
    clampCameraAngles();
}

void placeEye(float x, float y, float z) {
    camera.x = x;
    camera.y = y;
    camera.z = z;
}

void clampCameraAngles() { clampAngles(camera); }

void clampAngles(Camera &eye) {
    if (eye.pitch > MAX_PITCH)
        eye.pitch = MAX_PITCH;
    else if (eye.pitch < -MAX_PITCH)
        eye.pitch = -MAX_PITCH;
    while (eye.yaw < 0.0f)
        eye.yaw = static_cast<float>(eye.yaw + static_cast<double>(FULL_TURN));
    while (eye.yaw >= FULL_TURN)
        eye.yaw = static_cast<float>(eye.yaw - static_cast<double>(FULL_TURN));
}

void moveCamera(float step, float headingOffset) {
    // Pitch plays no part: looking up or down does not change the direction of walking.
    const float heading =
        static_cast<float>((static_cast<double>(camera.yaw) + headingOffset) * PI / 180.0);
    const FloorDirection<float> way = facing(heading);
    camera.x = static_cast<float>(camera.x + way.x * step * DISTANCE_PER_STEP);
    camera.z = static_cast<float>(camera.z + way.z * step * DISTANCE_PER_STEP);
}

void applyViewTransform() {
    glLoadIdentity();
    // Pitch last on the scene, so looking up and down turns about the eye's own horizontal axis.
    glRotatef(-camera.pitch, 1.0f, 0.0f, 0.0f);
    glRotatef(-camera.yaw, 0.0f, 1.0f, 0.0f);
    glTranslatef(-camera.x, -camera.y, -camera.z);
}
