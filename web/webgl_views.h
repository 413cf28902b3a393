// One frame drawn as several views (a headset's eyes): each view's own region of the drawing
// buffer, and what stands in for the program's projection while the view is drawn.
#pragma once

#include "softgl/matrix.h"

namespace softgl {

struct View {
    int box[4]; // x, y, width, height: the view's viewport and scissor, in the buffer's pixels
    // Stands in for a perspective projection: the view's projection times the turn from the
    // program's eye to the view's.
    Mat4 scene;
    // Multiplies a flat (orthographic) projection: what the program draws on the screen's plane
    // (the help, the settings) lands on a quad in the world seen from the view.
    Mat4 flat;
};

// From now until endViews, draws go to the view's box only, whatever the program scissors.
void beginView(const View &view);
// Back to the program's own projection, and its own scissor as it stands (scissorOn), sent to
// WebGL at once: a box left behind would clip whatever the page draws next.
void endViews(bool scissorOn);
// Whether a frame is being drawn as views.
bool drawingViews();

} // namespace softgl
