// Keyboard and arrow keys: walking, looking, the mouse-look sense, the shot, walk mode, Escape.
#pragma once

constexpr unsigned char KEY_ESCAPE = 27;

void onKey(unsigned char key, int x, int y);
void onSpecialKey(int key, int x, int y);
// Releases end a held move in walk mode and smooth ghost motion; otherwise they do nothing.
void onKeyUp(unsigned char key, int x, int y);
void onSpecialKeyUp(int key, int x, int y);

// An action as one of its keys does it (slot: which key, as in nav/bindings.h): held where held
// keys move the eye, else done at once. The release ends a hold; otherwise it does nothing.
void pressAction(int action, int slot);
void releaseAction(int action, int slot);
