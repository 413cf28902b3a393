// Thumb sticks: the page's touch stick, whose deflection presses the walker's moving actions, and
// a pad's left stick, whose deflection is a share of walking speed.
#include "nav/stick.h"

#include "nav/commands.h"
#include "nav/input.h"
#include "nav/walk.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double STEP_INTERVAL = 1.0 / STICK_STEPS_PER_SECOND;
// A stall is not made up for with a burst of steps.
constexpr double MOST_STEP_DELAY = 0.25;

// Each direction of the stick: the command, the axis (0 across, 1 forward) and its sign.
struct Direction {
    Command command;
    int axis;
    double sign;
};
constexpr Direction DIRECTIONS[] = {
    {CMD_FORWARD, 1, 1.0},
    {CMD_BACK, 1, -1.0},
    {CMD_TURN_RIGHT, 0, 1.0},
    {CMD_TURN_LEFT, 0, -1.0},
};
constexpr int DIRECTION_COUNT = sizeof DIRECTIONS / sizeof DIRECTIONS[0];

// A pad's walk per axis: the share, the commands it steps by in ghost steps, and when it steps
// next.
struct WalkAxis {
    Command positive, negative;
    double share;
    double nextStep;
};

// Everything the sticks remember between ticks.
struct Sticks {
    bool pressed[DIRECTION_COUNT]; // the touch stick's directions past the dead zone
    double nextStepTime;           // when the touch stick's ghost steps next repeat
    WalkAxis walkAxes[2];          // a pad's walk, forward and to the left
    double padForward, padLeft;    // the pad's shares as last set
    bool autowalk;                 // auto-walk adds a full share forward
};
Sticks sticks = {{}, 0, {{CMD_FORWARD, CMD_BACK, 0, 0}, {CMD_STEP_LEFT, CMD_STEP_RIGHT, 0, 0}},
                 0,  0, false};

void press(Command command) { runCommand({command, true, STICK_SLOT, 0, 0}); }
void release(Command command) { runCommand({command, false, STICK_SLOT, 0, 0}); }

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
    for (WalkAxis &a : sticks.walkAxes) {
        if (a.share == 0) continue;
        const Command command = a.share > 0 ? a.positive : a.negative;
        for (int n = stepsDue(&a.nextStep, now, walkStepInterval(a.share)); n > 0; --n)
            press(command);
    }
}

void stepTouchStick(double now) {
    if (movesByHeldKeys()) {
        // Entering or leaving walk mode lets go of every held key; the stick is still pushed.
        for (int i = 0; i < DIRECTION_COUNT; ++i)
            if (sticks.pressed[i]) holdCommand(DIRECTIONS[i].command, true, STICK_SLOT);
        return;
    }
    for (int n = stepsDue(&sticks.nextStepTime, now, STEP_INTERVAL); n > 0; --n)
        for (int i = 0; i < DIRECTION_COUNT; ++i)
            if (sticks.pressed[i]) press(DIRECTIONS[i].command);
}

// The pad's shares and auto-walk's together, as one walk.
void setWalkShares(double forward, double left, double now) {
    const double shares[2] = {std::clamp(forward, -1.0, 1.0), std::clamp(left, -1.0, 1.0)};
    for (int i = 0; i < 2; ++i) {
        WalkAxis &a = sticks.walkAxes[i];
        const double share = shares[i];
        const bool pushed = share != 0 && (a.share == 0 || (share > 0) != (a.share > 0));
        a.share = share;
        if (share == 0) continue;
        // A push from rest, or the other way, steps at once in ghost steps, as the touch stick
        // does; a pace grown quicker steps no later than it now would.
        if (pushed && !movesByHeldKeys()) {
            press(share > 0 ? a.positive : a.negative);
            a.nextStep = now + walkStepInterval(share);
        } else if (pushed) {
            a.nextStep = now;
        } else {
            a.nextStep = std::min(a.nextStep, now + walkStepInterval(share));
        }
    }
}

void updateWalk(double now) {
    setWalkShares(sticks.padForward + (sticks.autowalk ? 1.0 : 0.0), sticks.padLeft, now);
}

} // namespace

void setStick(double x, double y, double now) {
    const double axes[2] = {x, y};
    bool stepped = false;
    for (int i = 0; i < DIRECTION_COUNT; ++i) {
        const Direction &d = DIRECTIONS[i];
        const bool pushed = axes[d.axis] * d.sign > STICK_DEAD_ZONE;
        if (pushed == sticks.pressed[i]) continue;
        sticks.pressed[i] = pushed;
        if (pushed) {
            press(d.command);
            stepped = true;
        } else {
            release(d.command);
        }
    }
    // A new direction steps at once; the repeats follow at the steady rate from there.
    if (stepped) sticks.nextStepTime = now + STEP_INTERVAL;
}

void setStickWalk(double forward, double left, double now) {
    sticks.padForward = forward;
    sticks.padLeft = left;
    updateWalk(now);
}

void setAutowalk(bool on, double now) {
    if (on == sticks.autowalk) return;
    sticks.autowalk = on;
    updateWalk(now);
}

bool autowalking() { return sticks.autowalk; }

void stepStick(double now) {
    // Walk mode and smooth ghost motion walk at the pad's shares; ghost steps take steps.
    const bool held = movesByHeldKeys();
    holdWalkShare(held ? sticks.walkAxes[0].share : 0, held ? sticks.walkAxes[1].share : 0);
    if (!held) stepWalkAxes(now);
    bool any = false;
    for (const bool p : sticks.pressed)
        any = any || p;
    if (any) stepTouchStick(now);
}
