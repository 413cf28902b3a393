// The program's GLUT callbacks, registered in one place, and the display callback.
#pragma once

// The view from the camera, then the frame.
void onDisplay();
// Display, idle, reshape, keyboard, special keys, their releases, mouse, motion and passive motion,
// in that order.
void registerCallbacks();

// Each key first lets go of held keys if the window lost the keyboard focus before it came.
// F1 help and figures, F2 settings, F11 full screen on and off, F12 screenshot; every other key
// goes to the settings panel while it is open, else on to the walker's keys unchanged.
void onAppSpecialKey(int key, int x, int y);
// Keys and mouse buttons: the settings panel's while it is open, else the walker's unchanged.
void onAppKey(unsigned char key, int x, int y);
void onAppMouseButton(int button, int state, int x, int y);

// The animation tick, after letting go of held keys when the window has lost the keyboard focus
// (read every idle, whatever the mode) and reading the pads.
void onAppIdle();
