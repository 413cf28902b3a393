// Keyboard and arrow keys: walking, looking, the mouse-look sense, the shot and Escape.
#pragma once

constexpr unsigned char KEY_ESCAPE = 27;

void onKey(unsigned char key, int x, int y);
void onSpecialKey(int key, int x, int y);
