// The walker's eye: position and heading, kept in range, and the view transform of each frame.
#include "nav/camera.h"

#include "frame/compose.h"
#include "scene/init.h"

#include <GL/gl.h>
#include <cmath>

Camera camera = {0.0f, 0.0f, 0.0f, 0.0f, 0.0f};

void clampCameraAngles() {
    if (camera.pitch > 90.0f)
        camera.pitch = 90.0f;
    else if (camera.pitch < -90.0f)
        camera.pitch = -90.0f;
    while (camera.yaw < 0.0f)
        camera.yaw = static_cast<float>(camera.yaw + 360.0);
    while (camera.yaw >= 360.0f)
        camera.yaw = static_cast<float>(camera.yaw - 360.0);
}

void moveCamera(float step, float headingOffset) {
    // Pitch plays no part: looking up or down does not change the direction of walking.
    const float heading =
        static_cast<float>((static_cast<double>(camera.yaw) + headingOffset) * PI / 180.0);
    camera.x = static_cast<float>(camera.x - std::sin(heading) * step * 0.5);
    camera.z = static_cast<float>(camera.z - std::cos(heading) * step * 0.5);
}

void onDisplay() {
    glPushMatrix();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // Pitch last on the scene, so looking up and down turns about the eye's own horizontal axis.
    glRotatef(-camera.pitch, 1.0f, 0.0f, 0.0f);
    glRotatef(-camera.yaw, 0.0f, 1.0f, 0.0f);
    glTranslatef(-camera.x, -camera.y, -camera.z);
    drawFrame();
    glPopMatrix();
}
