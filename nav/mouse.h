// Pointer capture and mouse look: the pointer is held at a fixed centre and read as displacements.
#pragma once

extern bool invertMouseY; // moving the mouse down the screen raises the line of sight
extern bool pointerCaptured;
extern int pointerCentreX; // -1 until the first capture computes it
extern int pointerCentreY;
extern int savedCursor;   // cursor shape in force when the pointer was captured
extern int savedPointerX; // where a release puts the pointer back
extern int savedPointerY;

void capturePointer(int x, int y);
void releasePointer();
void onMouseButton(int button, int state, int x, int y);
void onMouseMove(int x, int y);
