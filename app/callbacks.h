// The program's GLUT callbacks, registered in one place, and the display callback.
#pragma once

// The view from the camera, then the frame.
void onDisplay();
// Display, idle, reshape, keyboard, special keys, their releases, mouse, motion and passive motion,
// in that order.
void registerCallbacks();
