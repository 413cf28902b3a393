// Pointer capture and mouse look: the pointer is held at a fixed centre and read as displacements.
#include "nav/mouse.h"

#include "nav/camera.h"
#include "nav/commands.h"

#include <GL/glut.h>

bool invertMouseY = true;

namespace {

double degreesPerPixel = MOUSE_DEGREES_PER_PIXEL;
bool captured = false;
int centreX = -1;
int centreY = -1;
int savedCursor;   // cursor shape in force when the pointer was captured
int savedPointerX; // where a release puts the pointer back
int savedPointerY;
bool lookHeld = false;
bool recentrePending = false; // the first move after a hold only brings the pointer back

} // namespace

void capturePointer(int x, int y) {
    if (captured) return;
    captured = true;
    // Computed once: the centre does not follow a resize or full screen.
    if (centreX < 0) {
        centreX = glutGet(GLUT_WINDOW_WIDTH) / 2;
        centreY = glutGet(GLUT_WINDOW_HEIGHT) / 2;
    }
    savedCursor = glutGet(GLUT_WINDOW_CURSOR);
    savedPointerX = x;
    savedPointerY = y;
    glutSetCursor(GLUT_CURSOR_NONE);
    glutWarpPointer(centreX, centreY);
}

void releasePointer() {
    if (!captured) return;
    captured = false;
    glutSetCursor(savedCursor);
    glutWarpPointer(savedPointerX, savedPointerY);
}

void onMouseButton(int button, int state, int x, int y) {
    if (button != GLUT_LEFT_BUTTON || state != GLUT_DOWN) return;
    runCommand({CMD_CAPTURE, true, 0, x, y});
}

void switchPointerCapture(int x, int y) {
    if (captured)
        releasePointer();
    else
        capturePointer(x, y);
}

void onMouseMove(int x, int y) {
    if (!captured || lookHeld) return;
    const int dx = x - centreX;
    const int dy = y - centreY; // window y grows downwards
    // The event that reports the pointer back at the centre after a warp.
    if (dx == 0 && dy == 0) return;
    glutWarpPointer(centreX, centreY);
    // Where the menu left the pointer is no turn the person asked for.
    if (recentrePending) {
        recentrePending = false;
        return;
    }
    lookBy(dx, dy);
}

void holdMouseLook(bool held) {
    if (lookHeld && !held) recentrePending = true;
    lookHeld = held;
}

void lookBy(double dx, double dy) {
    const double sense = invertMouseY ? -1.0 : 1.0;
    // Right turns right; with the inverted sense, down the screen looks up.
    turnCamera(-(dx * degreesPerPixel), -(dy * degreesPerPixel * sense));
    glutPostRedisplay();
}

void setMouseSensitivity(double degrees) { degreesPerPixel = degrees; }

void setMouseInvert(bool invert) { invertMouseY = invert; }

bool pointerCaptured() { return captured; }

int pointerCentreX() { return centreX; }

int pointerCentreY() { return centreY; }
