// Keyboard and arrow keys: each key becomes the command bound to it, Escape among them; and the
// steps and turns a moving command makes where it is pressed rather than held.
#include "nav/keyboard.h"

#include "nav/bindings.h"
#include "nav/camera.h"
#include "nav/commands.h"

namespace {

constexpr float STEP = 0.5f;
constexpr double TURN_DEGREES = 1.0; // per key press, for heading and for pitch

void keyEvent(bool special, int key, bool down, int x, int y) {
    int slot = 0;
    const int command = commandForKey(special, key, &slot);
    runCommand({command, down, slot, x, y});
}

} // namespace

void stepByCommand(int command) {
    switch (command) {
    case CMD_FORWARD: moveCamera(STEP, HEADING_AHEAD); break;
    case CMD_BACK: moveCamera(STEP, HEADING_BACK); break;
    case CMD_TURN_LEFT: turnCamera(TURN_DEGREES, 0.0); break;
    case CMD_TURN_RIGHT: turnCamera(-TURN_DEGREES, 0.0); break;
    case CMD_STEP_LEFT: moveCamera(STEP, HEADING_LEFT); break;
    case CMD_STEP_RIGHT: moveCamera(STEP, HEADING_RIGHT); break;
    case CMD_LOOK_UP: turnCamera(0.0, TURN_DEGREES); break;
    case CMD_LOOK_DOWN: turnCamera(0.0, -TURN_DEGREES); break;
    default: break;
    }
}

void onKey(unsigned char key, int x, int y) { keyEvent(false, key, true, x, y); }

void onSpecialKey(int key, int x, int y) { keyEvent(true, key, true, x, y); }

void onKeyUp(unsigned char key, int x, int y) { keyEvent(false, key, false, x, y); }

void onSpecialKeyUp(int key, int x, int y) { keyEvent(true, key, false, x, y); }
