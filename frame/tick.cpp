// The animation tick: exhibits turn, flames advance, the shot flies, clouds scroll.
#include "frame/tick.h"

#include "frame/billboards.h"
#include "nav/keyboard.h"

#include <GL/glut.h>
#include <cmath>

int exhibitAngle = 0;
int flameFrame = 0;
float cloudOffset1;
float cloudOffset2;

constexpr float SHOT_STEP = 0.5f;
constexpr double SHOT_RANGE = 5.0;

static void moveShot() {
    if (!shotInFlight) return;
    shotZ = static_cast<float>(static_cast<double>(shotZ) - SHOT_STEP);
    // Strict: at exactly five units the shot is still in flight, so it ends on the eleventh tick.
    if (shotStartZ - SHOT_RANGE > shotZ) shotInFlight = false;
}

// The cloud textures repeat with period 1, so only the fractional part of an offset shows.
// Dropping whole repeats keeps the upper layer's small step exact however long the program runs.
static float scrollUpperClouds(float offset) {
    const double next = static_cast<double>(offset) + 0.01;
    const float wrapped = static_cast<float>(next - std::floor(next));
    return wrapped >= 1.0f ? 0.0f : wrapped; // a fraction just under 1 can round up to 1
}

void onIdle() {
    exhibitAngle = (exhibitAngle + 10) % 360;
    flameFrame = (flameFrame + 1) % FLAME_FRAME_COUNT;
    moveShot();
    const double lower = static_cast<double>(cloudOffset1) + 0.05;
    cloudOffset1 = lower >= 1.0 ? 0.0f : static_cast<float>(lower);
    cloudOffset2 = scrollUpperClouds(cloudOffset2);
    glutPostRedisplay();
}
