// What the page's tests read of the walk: where the eye is and the animation's tick, so that a
// lost context, a lost focus or a long gap between frames can be checked to change neither.
#include "frame/tick.h"
#include "nav/camera.h"

#include <emscripten.h>

extern "C" {

// x, y, z, yaw, pitch, exhibitAngle, as floats the page reads from the heap.
EMSCRIPTEN_KEEPALIVE const float *web_walkState() {
    static float state[6];
    state[0] = camera.x, state[1] = camera.y, state[2] = camera.z;
    state[3] = camera.yaw, state[4] = camera.pitch;
    state[5] = static_cast<float>(exhibitAngle);
    return state;
}

} // extern "C"
