// Keyboard and arrow keys: walking, looking, the mouse-look sense, the shot and Escape.
#include "nav/keyboard.h"

#include "nav/camera.h"
#include "nav/mouse.h"
#include "scene/init.h"

#include <GL/glut.h>
#include <cstdio>
#include <cstdlib>

bool invertMouseY = true;
bool shotInFlight = false;
float shotZ;
float shotStartZ;

constexpr unsigned char KEY_ESCAPE = 27;
constexpr float STEP = 0.5f;

static void turnCamera(float yawChange, float pitchChange) {
    camera.yaw = static_cast<float>(static_cast<double>(camera.yaw) + yawChange);
    camera.pitch = static_cast<float>(static_cast<double>(camera.pitch) + pitchChange);
    clampCameraAngles();
}

// Nothing draws the shot: it only announces itself, and cannot be fired again while in flight.
static void fireShot() {
    if (shotInFlight) return;
    std::printf("tir est false\n");
    shotInFlight = true;
    shotZ = static_cast<float>(static_cast<double>(SHOT_ORIGIN_Z) + SHOT_OFFSET_Z);
    shotStartZ = shotZ;
}

void onKey(unsigned char key, int, int) {
    switch (key) {
    case KEY_ESCAPE: releasePointer(); std::exit(0);
    case 'a':
    case 'A': turnCamera(0.0f, 1.0f); break;
    case 'q':
    case 'Q': turnCamera(0.0f, -1.0f); break;
    case 'w':
    case 'W': moveCamera(STEP, 90.0f); break;
    case 'x':
    case 'X': moveCamera(STEP, 270.0f); break;
    case 'i':
    case 'I': invertMouseY = !invertMouseY; break;
    case 'n': fireShot(); break;
    default: break;
    }
}

void onSpecialKey(int key, int, int) {
    switch (key) {
    case GLUT_KEY_LEFT: turnCamera(1.0f, 0.0f); break;
    case GLUT_KEY_UP: moveCamera(STEP, 0.0f); break;
    case GLUT_KEY_RIGHT: turnCamera(-1.0f, 0.0f); break;
    case GLUT_KEY_DOWN: moveCamera(STEP, 180.0f); break;
    default: break;
    }
}
