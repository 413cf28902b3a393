// One tick's input: what the keys, sticks and auto-walk hold, gathered into one frame that the
// tick hands to the walker or the ghost mover.
#pragma once

// The motion asked for over a tick. Keys give 1, 0 or -1; a stick a share in between.
struct InputFrame {
    double forward;        // share of walking speed: 1 forward, -1 back
    double left;           // share of walking speed: 1 a step to the left, -1 to the right
    double turnLeft;       // share of the walker's turning rate: 1 turns left, -1 right
    double lookUp;         // share of the walker's turning rate: 1 looks up, -1 down
    double turnRate = 0;   // degrees per second to the left asked by a stick (a pad's right stick)
    double lookRate = 0;   // degrees per second upward asked by a stick
    double turnAtOnce = 0; // degrees to the left turned at once this tick (a headset's snap turn)
};

// Slots of a held command: the keyboard's keys first (nav/bindings.h), then the touch stick's.
constexpr int STICK_SLOT = 8;

// Records a press or a release of one of a moving command's keys or of the stick: the command is
// held while any of them is down. False for a command that is never held.
bool holdCommand(int command, bool down, int slot);
// A stick's or auto-walk's shares of walking speed (-1 to 1), added to the held keys until set
// again.
void holdWalkShare(double forward, double left);
// A stick's turning rates in degrees per second, until set again.
void holdTurnRates(double turnLeft, double lookUp);
// A turn to the left made at once by the next tick, added to any asked for since the last.
void turnAtOnce(double degrees);
// Lets go of every held key, as when their releases can no longer reach the window.
void releaseHeldKeys();
// The tick's frame: what is held now, keys and sticks together (a key and a stick pushing the
// same way go no faster than either), and the turns asked for at once since the last one.
InputFrame takeInputFrame();
