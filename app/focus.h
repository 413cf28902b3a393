// Keyboard focus, which GLUT does not report.
#pragma once

// Platform bodies: app/focus.cpp (desktop), app/focus_windows.cpp (Windows),
// web/focus_page.cpp (page).
// Whether the program's window lost the keyboard focus since the last call, from the focus
// changes that have come in. The first call starts listening, so a loss before it is not seen.
bool keyboardFocusLost();
// The same, once every focus change made before the key event being handled has come in: a loss
// read only later would let go of a key pressed after it.
bool keyboardFocusLostBeforeKey();
// Whether the window has the keyboard focus now, as far as the focus changes that have come in
// tell (read by keyboardFocusLost, each idle); true where they cannot be seen.
bool windowHasFocus();
// End of platform bodies.
