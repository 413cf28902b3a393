// Pointer capture and mouse look: the pointer is held at a fixed centre and read as displacements.
#pragma once

extern bool invertMouseY; // moving the mouse down the screen raises the line of sight

constexpr double MOUSE_DEGREES_PER_PIXEL = 0.5; // turn per pixel, unless set otherwise

// Degrees of turn per pixel the pointer moves, across and up or down.
void setMouseSensitivity(double degrees);
// Sets the sense that I toggles (invertMouseY).
void setMouseInvert(bool invert);

void capturePointer(int x, int y);
void releasePointer();
// A press of the left button is the capture command: it releases a captured pointer, or captures
// it at (x, y).
void onMouseButton(int button, int state, int x, int y);
void switchPointerCapture(int x, int y);
void onMouseMove(int x, int y);
// Turns the line of sight as mouse look does for a pointer moved by dx, dy pixels (a drag on a
// touch screen, for one), with the sensitivity and sense in force.
void lookBy(double dx, double dy);

// While held (the pop-up menu is up), mouse look neither turns nor puts the pointer back, so
// the pointer stays where the person takes it; once let go, the first move brings a captured
// pointer back to the centre without a turn.
void holdMouseLook(bool held);

bool pointerCaptured();
// Where a captured pointer is held, in window pixels; -1 until the first capture computes it.
int pointerCentreX();
int pointerCentreY();
