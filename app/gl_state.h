// The resting OpenGL state, light 0, the projection and reshape.
#pragma once

#include <GL/glut.h>

// The vertical field of view until view.field_of_view says otherwise.
constexpr double DEFAULT_FIELD_OF_VIEW = 45.0;
constexpr double NEAR_PLANE = 0.1;
constexpr double FAR_PLANE = 100.0;

// A window taller than wide, in the page, keeps at least the horizontal angle a 4:3 window has at
// the field of view, its vertical angle widened up to this: beyond it the picture's top and bottom
// stretch more than they show (a 390 x 844 phone at 45 degrees needs 100).
constexpr double UPRIGHT_MOST_VERTICAL_ANGLE = 120.0;
constexpr double UPRIGHT_KEPT_ASPECT = 4.0 / 3.0;

// The vertical angle of a window taller than wide that shows across what a 4:3 window shows at
// fieldOfView, bounded by UPRIGHT_MOST_VERTICAL_ANGLE; fieldOfView itself in any other window.
double uprightVerticalAngle(double fieldOfView, int width, int height);
void initGlState(int width, int height);
void onReshape(int width, int height);
// The vertical field of view in degrees; a change sets the projection again for the viewport in
// force.
void setFieldOfView(double degrees);
