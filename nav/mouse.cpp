// Pointer capture and mouse look: the pointer is held at a fixed centre and read as displacements.
#include "nav/mouse.h"

#include "nav/camera.h"

#include <GL/glut.h>

bool invertMouseY = true;
bool pointerCaptured = false;
int pointerCentreX = -1;
int pointerCentreY = -1;
int savedCursor;
int savedPointerX;
int savedPointerY;

namespace {

constexpr double DEGREES_PER_PIXEL = 0.5;

} // namespace

void capturePointer(int x, int y) {
    if (pointerCaptured) return;
    pointerCaptured = true;
    // Computed once: the centre does not follow a resize or full screen.
    if (pointerCentreX < 0) {
        pointerCentreX = glutGet(GLUT_WINDOW_WIDTH) / 2;
        pointerCentreY = glutGet(GLUT_WINDOW_HEIGHT) / 2;
    }
    savedCursor = glutGet(GLUT_WINDOW_CURSOR);
    savedPointerX = x;
    savedPointerY = y;
    glutSetCursor(GLUT_CURSOR_NONE);
    glutWarpPointer(pointerCentreX, pointerCentreY);
}

void releasePointer() {
    if (!pointerCaptured) return;
    pointerCaptured = false;
    glutSetCursor(savedCursor);
    glutWarpPointer(savedPointerX, savedPointerY);
}

void onMouseButton(int button, int state, int x, int y) {
    if (button != GLUT_LEFT_BUTTON || state != GLUT_DOWN) return;
    if (pointerCaptured)
        releasePointer();
    else
        capturePointer(x, y);
}

void onMouseMove(int x, int y) {
    if (!pointerCaptured) return;
    const int dx = x - pointerCentreX;
    const int dy = y - pointerCentreY; // window y grows downwards
    // The event that reports the pointer back at the centre after a warp.
    if (dx == 0 && dy == 0) return;
    glutWarpPointer(pointerCentreX, pointerCentreY);
    const double sense = invertMouseY ? -1.0 : 1.0;
    camera.yaw = static_cast<float>(camera.yaw - dx * DEGREES_PER_PIXEL);
    camera.pitch = static_cast<float>(camera.pitch - dy * DEGREES_PER_PIXEL * sense);
    clampCameraAngles();
    glutPostRedisplay();
}
