// A gamepad in the program: each reading's sticks to the walker and the camera, its buttons to
// the program's actions (and to the settings panel while it is open), and the pad.* settings.
// The device behind it is SDL's game controllers on the desktop (app/pad_sdl.cpp) and the
// browser's gamepads in the page (web/pad_sdl_page.cpp).
#pragma once

#include "nav/pad.h"

// Every pad as read at `now` on the program clock. The sticks walk (nav/stick.h) and look; a
// button bound to a moving action walks as the stick pushed all the way, added to the keys, so
// the action goes on until every key and button on it is up; the others act on their press. While
// the settings panel is open the D-pad chooses and changes, A changes forward and B closes it.
// Quitting asks first: the help shows the question, and only a second press of the quit button
// within a few seconds leaves.
void usePadReading(const PadReading &reading, double now);

// Platform bodies: app/pad_sdl.cpp (desktop), web/pad_sdl_page.cpp (page).
// The device. Opens the pads' support once, if pad.enabled; without it (no SDL joystick support,
// a failed start) the program goes on exactly as without a pad, saying nothing.
void startPad();
// Once per idle call: reads every pad and hands the reading on (nothing before startPad).
void pollPad();
// How many pads are open now.
int padsOpen();
// End of platform bodies.
