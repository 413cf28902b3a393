// Keyboard focus, which GLUT does not report.
#pragma once

// Whether the program's window lost the keyboard focus since the last call. The first call
// starts listening, so a loss before it is not seen.
bool keyboardFocusLost();
