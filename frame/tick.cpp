// The animation tick: exhibits turn, flames advance, the shot flies, clouds scroll.
#include "frame/tick.h"

#include "frame/billboards.h"
#include "frame/captions.h"
#include "nav/camera.h"
#include "nav/input.h"
#include "frame/clock.h"
#include "nav/shot.h"
#include "nav/stick.h"
#include "nav/tour.h"
#include "nav/walk.h"
#include "scene/init.h"
#include "sound/sound.h"
#include "text/language.h"
#include "text/messages.h"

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

constexpr double STEADY_STEPS_PER_SECOND = 60.0;
// After a stall the animation catches up this much at most, then goes on from where it is.
constexpr int MOST_STEPS_CAUGHT_UP = 15; // a quarter of a second

// Reduced motion: the exhibits and clouds at a quarter of their step, and the flames' picture
// changed by the clock, under three times a second however fast the frames come.
constexpr int REDUCED_SHARE = 4;
constexpr int EXHIBIT_QUARTERS_PER_TURN = FULL_TURN_DEGREES / EXHIBIT_STEP_DEGREES * REDUCED_SHARE;
constexpr double FLAME_CHANGE_SECONDS = 0.4;

// What the tick remembers between calls, besides the counters it advances.
struct TickState {
    bool reducedMotion;     // the exhibits and clouds at a quarter step, the flames by the clock
    int exhibitQuarters;    // the exhibits' angle in quarter steps, while reduced
    bool flameClockStarted; // lastFlameChange holds a time
    double lastFlameChange; // clock time the flames last changed, while reduced
    bool steadyPace;        // 60 steps a second rather than one per idle call
    bool paceStarted;       // paceOrigin holds a time
    double paceOrigin;      // clock time of step 0
    long stepsTaken;        // since paceOrigin
};
TickState state = {false, 0, false, 0.0, false, false, 0.0, 0};

// The cloud textures repeat with period 1, so only the fractional part of an offset shows.
// Dropping whole repeats keeps a small step (the upper layer's, or reduced motion's) exact
// however long the program runs.
float scrollClouds(float offset, double step) {
    const double next = static_cast<double>(offset) + step;
    const float wrapped = static_cast<float>(next - std::floor(next));
    return wrapped >= 1.0f ? 0.0f : wrapped; // a fraction just under 1 can round up to 1
}

void stepGently(double now) {
    state.exhibitQuarters = (state.exhibitQuarters + 1) % EXHIBIT_QUARTERS_PER_TURN;
    exhibitAngle = state.exhibitQuarters * EXHIBIT_STEP_DEGREES / REDUCED_SHARE;
    if (!state.flameClockStarted) {
        state.flameClockStarted = true;
        state.lastFlameChange = now;
    } else if (now - state.lastFlameChange >= FLAME_CHANGE_SECONDS) {
        flameFrame = (flameFrame + 1) % FLAME_FRAME_COUNT;
        state.lastFlameChange = now;
    }
    moveShot();
    cloudOffset1 = scrollClouds(cloudOffset1, LOWER_CLOUD_STEP / REDUCED_SHARE);
    cloudOffset2 = scrollClouds(cloudOffset2, UPPER_CLOUD_STEP / REDUCED_SHARE);
}

void stepAnimation(double now) {
    if (state.reducedMotion) {
        stepGently(now);
        return;
    }
    exhibitAngle = (exhibitAngle + EXHIBIT_STEP_DEGREES) % FULL_TURN_DEGREES;
    flameFrame = (flameFrame + 1) % FLAME_FRAME_COUNT;
    moveShot();
    const double lower = static_cast<double>(cloudOffset1) + LOWER_CLOUD_STEP;
    cloudOffset1 = lower >= 1.0 ? 0.0f : static_cast<float>(lower);
    cloudOffset2 = scrollClouds(cloudOffset2, UPPER_CLOUD_STEP);
}

// The steps the clock says are due since the last idle call; counted from one origin rather
// than summed, so no rounding builds up however long the program runs.
int steadyStepsDue(double now) {
    if (!state.paceStarted) {
        state.paceStarted = true;
        state.paceOrigin = now;
        state.stepsTaken = 0;
    }
    // The small allowance keeps a time that is a whole number of steps from rounding below it.
    const long due =
        static_cast<long>(std::floor((now - state.paceOrigin) * STEADY_STEPS_PER_SECOND + 1e-6));
    long steps = due - state.stepsTaken;
    if (steps > MOST_STEPS_CAUGHT_UP) {
        // The time lost in the stall is dropped: the origin moves up to the present.
        state.stepsTaken = due - MOST_STEPS_CAUGHT_UP;
        steps = MOST_STEPS_CAUGHT_UP;
    }
    state.stepsTaken += steps;
    return static_cast<int>(steps > 0 ? steps : 0);
}

} // namespace

void resetAnimation() {
    exhibitAngle = 0;
    flameFrame = 0;
    cloudOffset1 = CLOUD_OFFSET1_START;
    cloudOffset2 = CLOUD_OFFSET2_START;
    resetShot();
    state.exhibitQuarters = 0;
    state.flameClockStarted = false;
    state.paceStarted = false;
}

void setSteadyPace(bool steady) {
    state.steadyPace = steady;
    state.paceStarted = false;
}

void setReducedMotion(bool on) {
    state.reducedMotion = on;
    // Onward from where the exhibits are, in quarter steps.
    state.exhibitQuarters = exhibitAngle * REDUCED_SHARE / EXHIBIT_STEP_DEGREES;
    state.flameClockStarted = false;
}

SoundMove stepMotion(double now) {
    // The walker (and a smooth ghost) goes by the clock; the scene's animation keeps its step per
    // tick. A stick that is pushed (the page's touch stick) presses its actions first.
    stepStick(now);
    // One input frame per tick: the mover steps from the eye by it, and only its result moves the
    // eye. In ghost steps with nothing turning, the keys have already stepped the eye themselves.
    const InputFrame input = takeInputFrame();
    const WalkStep step = stepWalk(input, camera, now);
    if (tourRunning()) {
        // A tour moves the eye itself; whatever ends it is an input that stops it first.
        placeCamera(stepProgramTour(camera, now));
    } else if (movesByHeldKeys() || input.turnRate != 0 || input.lookRate != 0 ||
               input.turnAtOnce != 0) {
        placeCamera(step.walker.eye);
        return {inWalkMode(), step.groundDistance, step.landed, step.landingSpeed};
    }
    return {false, 0.0, false, 0.0};
}

void onIdle() {
    const double now = programSeconds();
    if (state.steadyPace) {
        for (int due = steadyStepsDue(now); due > 0; --due)
            stepAnimation(now);
    } else {
        stepAnimation(now);
    }
    const SoundMove heard = stepMotion(now);
    feedSound({camera.x, camera.y, camera.z}, camera.yaw, camera.pitch, heard, now);
    const std::string soundFault = takeSoundFault();
    if (!soundFault.empty()) sayMessage(_("cannot start the sound"), soundFault);
    updateCaptions(now);
    glutPostRedisplay();
}
