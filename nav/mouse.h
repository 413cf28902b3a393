// Pointer capture and mouse look: the pointer is held at a fixed centre and read as displacements.
#pragma once

extern bool invertMouseY; // moving the mouse down the screen raises the line of sight

void capturePointer(int x, int y);
void releasePointer();
void onMouseButton(int button, int state, int x, int y);
void onMouseMove(int x, int y);

bool pointerCaptured();
// Where a captured pointer is held, in window pixels; -1 until the first capture computes it.
int pointerCentreX();
int pointerCentreY();
