// The animation tick: exhibits turn, flames advance, the shot flies, clouds scroll.
#include "frame/tick.h"

#include "frame/billboards.h"
#include "nav/shot.h"
#include "nav/walk.h"
#include "scene/init.h"

#include <GL/glut.h>
#include <cmath>

int exhibitAngle = 0;
int flameFrame = 0;

namespace {

constexpr int EXHIBIT_STEP_DEGREES = 10;
constexpr int FULL_TURN_DEGREES = 360;
// Cloud steps in texture repeats per tick: the lower layer drifts five times faster.
constexpr double LOWER_CLOUD_STEP = 0.05;
constexpr double UPPER_CLOUD_STEP = 0.01;

// The cloud textures repeat with period 1, so only the fractional part of an offset shows.
// Dropping whole repeats keeps the upper layer's small step exact however long the program runs.
float scrollUpperClouds(float offset) {
    const double next = static_cast<double>(offset) + UPPER_CLOUD_STEP;
    const float wrapped = static_cast<float>(next - std::floor(next));
    return wrapped >= 1.0f ? 0.0f : wrapped; // a fraction just under 1 can round up to 1
}

} // namespace

void onIdle() {
    exhibitAngle = (exhibitAngle + EXHIBIT_STEP_DEGREES) % FULL_TURN_DEGREES;
    flameFrame = (flameFrame + 1) % FLAME_FRAME_COUNT;
    moveShot();
    const double lower = static_cast<double>(cloudOffset1) + LOWER_CLOUD_STEP;
    cloudOffset1 = lower >= 1.0 ? 0.0f : static_cast<float>(lower);
    cloudOffset2 = scrollUpperClouds(cloudOffset2);
    // The walker goes by the clock; the scene's animation keeps its step per tick.
    if (inWalkMode()) stepWalk();
    glutPostRedisplay();
}
