// Keyboard and arrow keys: walking, looking, the mouse-look sense, the shot, walk mode, Escape.
#include "nav/keyboard.h"

#include "nav/camera.h"
#include "nav/mouse.h"
#include "nav/shot.h"
#include "nav/walk.h"

#include <GL/glut.h>
#include <cstdlib>

namespace {

constexpr float STEP = 0.5f;
constexpr double TURN_DEGREES = 1.0; // per key press, for heading and for pitch

} // namespace

void onKey(unsigned char key, int, int) {
    // In walk mode the moving keys are held down, and the clock moves the walker.
    if (inWalkMode() && holdWalkKey(false, key, true)) return;
    switch (key) {
    case KEY_ESCAPE: releasePointer(); std::exit(0);
    case 'a':
    case 'A': turnCamera(0.0, TURN_DEGREES); break;
    case 'q':
    case 'Q': turnCamera(0.0, -TURN_DEGREES); break;
    case 'w':
    case 'W': moveCamera(STEP, HEADING_LEFT); break;
    case 'x':
    case 'X': moveCamera(STEP, HEADING_RIGHT); break;
    case 'i':
    case 'I': invertMouseY = !invertMouseY; break;
    // Nothing draws the shot: it only announces itself, and cannot be fired again while in flight.
    case 'n': fireShot(); break;
    case 'g':
    case 'G': toggleWalkMode(); break;
    default: break;
    }
}

void onSpecialKey(int key, int, int) {
    if (inWalkMode() && holdWalkKey(true, key, true)) return;
    switch (key) {
    case GLUT_KEY_LEFT: turnCamera(TURN_DEGREES, 0.0); break;
    case GLUT_KEY_UP: moveCamera(STEP, HEADING_AHEAD); break;
    case GLUT_KEY_RIGHT: turnCamera(-TURN_DEGREES, 0.0); break;
    case GLUT_KEY_DOWN: moveCamera(STEP, HEADING_BACK); break;
    default: break;
    }
}

void onKeyUp(unsigned char key, int, int) {
    if (inWalkMode()) holdWalkKey(false, key, false);
}

void onSpecialKeyUp(int key, int, int) {
    if (inWalkMode()) holdWalkKey(true, key, false);
}
