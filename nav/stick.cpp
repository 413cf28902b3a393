// A thumb stick (the page's touch stick): its deflection is the walker's moving actions.
#include "nav/stick.h"

#include "nav/bindings.h"
#include "nav/clock.h"
#include "nav/keyboard.h"
#include "nav/walk.h"

namespace {

// The stick is one more key of each action it presses, after the keyboard's.
constexpr int STICK_SLOT = MAX_KEYS_PER_ACTION;
constexpr double STEP_INTERVAL = 1.0 / STICK_STEPS_PER_SECOND;
// A stall is not made up for with a burst of steps.
constexpr double MOST_STEP_DELAY = 0.25;

// Each direction of the stick: the action, the axis (0 across, 1 forward) and its sign.
struct Direction {
    Action action;
    int axis;
    double sign;
};
constexpr Direction DIRECTIONS[] = {
    {ACTION_FORWARD, 1, 1.0},
    {ACTION_BACK, 1, -1.0},
    {ACTION_TURN_RIGHT, 0, 1.0},
    {ACTION_TURN_LEFT, 0, -1.0},
};
constexpr int DIRECTION_COUNT = sizeof DIRECTIONS / sizeof DIRECTIONS[0];

bool pressed[DIRECTION_COUNT];
double nextStepTime = 0; // when ghost steps next repeat

} // namespace

void setStick(double x, double y) {
    const double axes[2] = {x, y};
    bool stepped = false;
    for (int i = 0; i < DIRECTION_COUNT; ++i) {
        const Direction &d = DIRECTIONS[i];
        const bool press = axes[d.axis] * d.sign > STICK_DEAD_ZONE;
        if (press == pressed[i]) continue;
        pressed[i] = press;
        if (press) {
            pressAction(d.action, STICK_SLOT);
            stepped = true;
        } else {
            releaseAction(d.action, STICK_SLOT);
        }
    }
    // A new direction steps at once; the repeats follow at the steady rate from there.
    if (stepped) nextStepTime = programSeconds() + STEP_INTERVAL;
}

void stepStick(double now) {
    bool any = false;
    for (const bool p : pressed)
        any = any || p;
    if (!any) return;
    if (movesByHeldKeys()) {
        // Entering or leaving walk mode lets go of every held key; the stick is still pushed.
        for (int i = 0; i < DIRECTION_COUNT; ++i)
            if (pressed[i]) holdAction(DIRECTIONS[i].action, true, STICK_SLOT);
        return;
    }
    if (now - nextStepTime > MOST_STEP_DELAY) nextStepTime = now;
    while (now >= nextStepTime) {
        for (int i = 0; i < DIRECTION_COUNT; ++i)
            if (pressed[i]) pressAction(DIRECTIONS[i].action, STICK_SLOT);
        nextStepTime += STEP_INTERVAL;
    }
}
