// Thumb sticks: the page's touch stick, whose deflection presses the walker's moving actions, and
// a pad's left stick, whose deflection is a share of walking speed.
#include "nav/stick.h"

#include "nav/bindings.h"
#include "nav/clock.h"
#include "nav/keyboard.h"
#include "nav/walk.h"

#include <algorithm>
#include <cmath>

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

// A pad's walk per axis: the share, the actions it steps by in ghost steps, and when it steps
// next.
struct WalkAxis {
    Action positive, negative;
    double share;
    double nextStep;
};
WalkAxis walkAxes[2] = {{ACTION_FORWARD, ACTION_BACK, 0, 0},
                        {ACTION_STEP_LEFT, ACTION_STEP_RIGHT, 0, 0}};

// The steps due by `now`, one every `interval` from *next, which moves on past them.
int stepsDue(double *next, double now, double interval) {
    if (now - *next > MOST_STEP_DELAY) *next = now;
    int steps = 0;
    for (; now >= *next; *next += interval)
        ++steps;
    return steps;
}

double walkStepInterval(double share) {
    return GHOST_STEP_LENGTH / (WALK_SPEED * std::fabs(share));
}

// Ghost steps: each axis the pad pushes steps at its own pace.
void stepWalkAxes(double now) {
    for (WalkAxis &a : walkAxes) {
        if (a.share == 0) continue;
        const Action action = a.share > 0 ? a.positive : a.negative;
        for (int n = stepsDue(&a.nextStep, now, walkStepInterval(a.share)); n > 0; --n)
            pressAction(action, STICK_SLOT);
    }
}

void stepTouchStick(double now) {
    if (movesByHeldKeys()) {
        // Entering or leaving walk mode lets go of every held key; the stick is still pushed.
        for (int i = 0; i < DIRECTION_COUNT; ++i)
            if (pressed[i]) holdAction(DIRECTIONS[i].action, true, STICK_SLOT);
        return;
    }
    for (int n = stepsDue(&nextStepTime, now, STEP_INTERVAL); n > 0; --n)
        for (int i = 0; i < DIRECTION_COUNT; ++i)
            if (pressed[i]) pressAction(DIRECTIONS[i].action, STICK_SLOT);
}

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

void setStickWalk(double forward, double left) {
    const double shares[2] = {std::clamp(forward, -1.0, 1.0), std::clamp(left, -1.0, 1.0)};
    const double now = programSeconds();
    for (int i = 0; i < 2; ++i) {
        WalkAxis &a = walkAxes[i];
        const double share = shares[i];
        const bool pushed = share != 0 && (a.share == 0 || (share > 0) != (a.share > 0));
        a.share = share;
        if (share == 0) continue;
        // A push from rest, or the other way, steps at once in ghost steps, as the touch stick
        // does; a pace grown quicker steps no later than it now would.
        if (pushed && !movesByHeldKeys()) {
            pressAction(share > 0 ? a.positive : a.negative, STICK_SLOT);
            a.nextStep = now + walkStepInterval(share);
        } else if (pushed) {
            a.nextStep = now;
        } else {
            a.nextStep = std::min(a.nextStep, now + walkStepInterval(share));
        }
    }
}

void stepStick(double now) {
    // Walk mode and smooth ghost motion walk at the pad's shares; ghost steps take steps.
    const bool held = movesByHeldKeys();
    holdWalkShare(held ? walkAxes[0].share : 0, held ? walkAxes[1].share : 0);
    if (!held) stepWalkAxes(now);
    bool any = false;
    for (const bool p : pressed)
        any = any || p;
    if (any) stepTouchStick(now);
}
