// What the page's tests ask of the walk, built into the test pages only: the ticks to hold at,
// and where the eye is and the animation's tick, so that a lost context, a lost focus or a long
// gap between frames can be checked to change neither; the pads read while the ticks are held;
// and the guided tour started; and frames made slow, to see the pixel ratio follow.
#include "web/test_hooks.h"

#include "app/pad.h"
#include "frame/overlay.h"
#include "frame/tick.h"
#include "nav/camera.h"
#include "frame/clock.h"
#include "nav/tour.h"
#include "softgl/backend.h"
#include "web/page_calls.h"

#include <emscripten.h>
#include <emscripten/html5.h>

namespace {

struct Probe {
    float walkState[6]; // x, y, z, yaw, pitch, exhibitAngle, as the page reads them
};
// What the test page's hooks remember.
struct TestHooks {
    Probe probe;        // the walk's state where the test's page reads it
    double slowFrameMs; // milliseconds every frame is made to take at least, from the test's page
};
TestHooks hooks = {{}, 0};

} // namespace

int testHeldTicks() { return page_heldTicks(); }

void testSlowFrame() {
    const double until = emscripten_get_now() + hooks.slowFrameMs;
    while (emscripten_get_now() < until) {
    }
}

extern "C" {

// The walk's state as floats the page reads from the heap.
EMSCRIPTEN_KEEPALIVE const float *web_walkState() {
    float *state = hooks.probe.walkState;
    state[0] = camera.x, state[1] = camera.y, state[2] = camera.z;
    state[3] = camera.yaw, state[4] = camera.pitch;
    state[5] = static_cast<float>(exhibitAngle);
    return state;
}

// Draws sent to WebGL so far: a page that draws again counts on.
EMSCRIPTEN_KEEPALIVE int web_drawCount() { return softgl::backendDrawCount(); }

// The frame rate the help would show.
EMSCRIPTEN_KEEPALIVE double web_frameRate() { return shownFrameRate(); }

// The pads read once, and the walk moved by them, as an idle call does, while the animation's
// ticks are held.
EMSCRIPTEN_KEEPALIVE void web_pollPads() {
    pollPad();
    stepMotion(programSeconds());
}

// The guided tour started as its command starts it, until the page has the command.
EMSCRIPTEN_KEEPALIVE void web_startTour() { startTour(programSeconds()); }

// Every frame from now on takes at least this long; 0 for as long as it takes.
EMSCRIPTEN_KEEPALIVE void web_slowFrames(double ms) { hooks.slowFrameMs = ms; }

} // extern "C"
