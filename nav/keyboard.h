// Keyboard and arrow keys: each key becomes the command bound to it, Escape among them; and the
// steps and turns a moving command makes where it is pressed rather than held.
#pragma once

constexpr unsigned char KEY_ESCAPE = 27;

void onKey(unsigned char key, int x, int y);
void onSpecialKey(int key, int x, int y);
// Releases end a held move in walk mode and smooth ghost motion; otherwise they do nothing.
void onKeyUp(unsigned char key, int x, int y);
void onSpecialKeyUp(int key, int x, int y);

// A moving command pressed where keys step: a quarter-unit step or a degree's turn of the camera.
void stepByCommand(int command);
