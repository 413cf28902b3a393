// Keyboard and arrow keys: walking, looking, the mouse-look sense, the shot and Escape.
#pragma once

extern bool invertMouseY; // moving the mouse down the screen raises the line of sight
extern bool shotInFlight; // a shot has been fired and has not yet run its course
extern float shotZ;       // current depth of the shot
extern float shotStartZ;  // depth at which the current shot started

void onKey(unsigned char key, int x, int y);
void onSpecialKey(int key, int x, int y);
