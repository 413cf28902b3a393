// The resting OpenGL state, light 0, the projection and reshape.
#pragma once

#include <GL/glut.h>

// The vertical field of view until view.field_of_view says otherwise.
constexpr double DEFAULT_FIELD_OF_VIEW = 45.0;
constexpr double NEAR_PLANE = 0.1;
constexpr double FAR_PLANE = 100.0;

void initGlState(int width, int height);
void onReshape(int width, int height);
// The vertical field of view in degrees; a change sets the projection again for the viewport in
// force.
void setFieldOfView(double degrees);
