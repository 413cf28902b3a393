// Keyboard and arrow keys: walking, looking, the mouse-look sense, the shot, walk mode, Escape.
#include "nav/keyboard.h"

#include "nav/bindings.h"
#include "nav/camera.h"
#include "nav/mouse.h"
#include "nav/shot.h"
#include "nav/walk.h"
#include "sound/sound.h"

#include <cstdlib>

namespace {

constexpr float STEP = 0.5f;
constexpr double TURN_DEGREES = 1.0; // per key press, for heading and for pitch

void doAction(int action) {
    switch (action) {
    case ACTION_FORWARD: moveCamera(STEP, HEADING_AHEAD); break;
    case ACTION_BACK: moveCamera(STEP, HEADING_BACK); break;
    case ACTION_TURN_LEFT: turnCamera(TURN_DEGREES, 0.0); break;
    case ACTION_TURN_RIGHT: turnCamera(-TURN_DEGREES, 0.0); break;
    case ACTION_STEP_LEFT: moveCamera(STEP, HEADING_LEFT); break;
    case ACTION_STEP_RIGHT: moveCamera(STEP, HEADING_RIGHT); break;
    case ACTION_LOOK_UP: turnCamera(0.0, TURN_DEGREES); break;
    case ACTION_LOOK_DOWN: turnCamera(0.0, -TURN_DEGREES); break;
    case ACTION_INVERT_MOUSE: invertMouseY = !invertMouseY; break;
    // Nothing draws the shot: it only announces itself, and cannot be fired again while in flight.
    case ACTION_FIRE: fireShot(); break;
    case ACTION_MODE: toggleWalkMode(); break;
    case ACTION_MUTE: toggleSoundMute(); break;
    default: break;
    }
}

void pressKey(bool special, int key) {
    int slot = 0;
    const int action = actionForKey(special, key, &slot);
    pressAction(action, slot);
}

void releaseKey(bool special, int key) {
    if (!movesByHeldKeys()) return;
    int slot = 0;
    const int action = actionForKey(special, key, &slot);
    releaseAction(action, slot);
}

} // namespace

void pressAction(int action, int slot) {
    // Where held keys move the eye, the clock moves it while they are down.
    if (movesByHeldKeys() && holdAction(action, true, slot)) return;
    doAction(action);
}

void releaseAction(int action, int slot) {
    if (movesByHeldKeys()) holdAction(action, false, slot);
}

void onKey(unsigned char key, int, int) {
    if (key == KEY_ESCAPE) {
        releasePointer();
        std::exit(0);
    }
    pressKey(false, key);
}

void onSpecialKey(int key, int, int) { pressKey(true, key); }

void onKeyUp(unsigned char key, int, int) { releaseKey(false, key); }

void onSpecialKeyUp(int key, int, int) { releaseKey(true, key); }
