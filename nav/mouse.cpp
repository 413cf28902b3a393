// Pointer capture and mouse look: the pointer is held at a fixed centre and read as displacements.
#include "nav/mouse.h"

#include "nav/camera.h"
#include "nav/commands.h"

#include <GL/glut.h>

bool invertMouseY = true;

namespace {

// What mouse look remembers between events.
struct MouseState {
    double degreesPerPixel; // turn per pixel of movement, both axes
    bool captured;          // the pointer is held at the centre for mouse look
    int centreX, centreY;   // where the pointer is held, in window pixels; -1 until first captured
    int savedCursor;        // cursor shape in force when the pointer was captured
    int savedPointerX;      // where a release puts the pointer back
    int savedPointerY;
    bool lookHeld;        // mouse look set aside (a menu is up) while the pointer stays held
    bool recentrePending; // the first move after a hold only brings the pointer back
};
MouseState mouse = {MOUSE_DEGREES_PER_PIXEL, false, -1, -1, 0, 0, 0, false, false};

} // namespace

void capturePointer(int x, int y) {
    if (mouse.captured) return;
    mouse.captured = true;
    // Computed once: the centre does not follow a resize or full screen.
    if (mouse.centreX < 0) {
        mouse.centreX = glutGet(GLUT_WINDOW_WIDTH) / 2;
        mouse.centreY = glutGet(GLUT_WINDOW_HEIGHT) / 2;
    }
    mouse.savedCursor = glutGet(GLUT_WINDOW_CURSOR);
    mouse.savedPointerX = x;
    mouse.savedPointerY = y;
    glutSetCursor(GLUT_CURSOR_NONE);
    glutWarpPointer(mouse.centreX, mouse.centreY);
}

void releasePointer() {
    if (!mouse.captured) return;
    mouse.captured = false;
    glutSetCursor(mouse.savedCursor);
    glutWarpPointer(mouse.savedPointerX, mouse.savedPointerY);
}

void onMouseButton(int button, int state, int x, int y) {
    if (button != GLUT_LEFT_BUTTON || state != GLUT_DOWN) return;
    runCommand({CMD_CAPTURE, true, 0, x, y});
}

void switchPointerCapture(int x, int y) {
    if (mouse.captured)
        releasePointer();
    else
        capturePointer(x, y);
}

void onMouseMove(int x, int y) {
    if (!mouse.captured || mouse.lookHeld) return;
    const int dx = x - mouse.centreX;
    const int dy = y - mouse.centreY; // window y grows downwards
    // The event that reports the pointer back at the centre after a warp.
    if (dx == 0 && dy == 0) return;
    glutWarpPointer(mouse.centreX, mouse.centreY);
    // Where the menu left the pointer is no turn the person asked for.
    if (mouse.recentrePending) {
        mouse.recentrePending = false;
        return;
    }
    lookBy(dx, dy);
}

void holdMouseLook(bool held) {
    if (mouse.lookHeld && !held) mouse.recentrePending = true;
    mouse.lookHeld = held;
}

void lookBy(double dx, double dy) {
    const double sense = invertMouseY ? -1.0 : 1.0;
    // Right turns right; with the inverted sense, down the screen looks up.
    turnCamera(-(dx * mouse.degreesPerPixel), -(dy * mouse.degreesPerPixel * sense));
    glutPostRedisplay();
}

void setMouseSensitivity(double degrees) { mouse.degreesPerPixel = degrees; }

void setMouseInvert(bool invert) { invertMouseY = invert; }

bool pointerCaptured() { return mouse.captured; }

int pointerCentreX() { return mouse.centreX; }

int pointerCentreY() { return mouse.centreY; }
