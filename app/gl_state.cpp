// The fixed OpenGL state set once at start-up, and the projection kept in step with the window.
#include "app/gl_state.h"

#include "app/view_angle.h"

#include "nav/camera.h"
#include "nav/mouse.h"
#include "scene/init.h"
#include "sound/angles.h"

#include <GL/glu.h>
#include <algorithm>
#include <cmath>

namespace {

constexpr GLfloat LIGHT0_DIFFUSE[4] = {1.0f, 1.0f, 1.0f, 1.0f};
// The light fades slowly with distance: 1 / (0.1 + 0.05 d).
constexpr GLfloat LIGHT0_CONSTANT_ATTENUATION = 0.1f;
constexpr GLfloat LIGHT0_LINEAR_ATTENUATION = 0.05f;
// Wide enough that wireframe edges show.
constexpr GLfloat LINE_WIDTH = 2.0f;

// What the projection remembers.
struct ProjectionState {
    double fieldOfView; // view.field_of_view, in degrees, as last set
};
ProjectionState projection = {DEFAULT_FIELD_OF_VIEW};

// An angle in degrees to half of it in radians.
constexpr double HALF_RADIANS_PER_DEGREE = HALF_TURN_RADIANS / 360.0;

void setProjection(int width, int height) {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(projectionVerticalAngle(projection.fieldOfView, width, height),
                   static_cast<double>(width) / static_cast<double>(height), NEAR_PLANE, FAR_PLANE);
    glMatrixMode(GL_MODELVIEW);
}

} // namespace

double uprightVerticalAngle(double fieldOfView, int width, int height) {
    if (height <= width || width <= 0) return fieldOfView;
    // Both windows' half-widths at unit distance alike: tan(v/2) * w/h = tan(fov/2) * 4/3.
    const double across = std::tan(fieldOfView * HALF_RADIANS_PER_DEGREE) * UPRIGHT_KEPT_ASPECT;
    const double vertical =
        std::atan(across * height / static_cast<double>(width)) / HALF_RADIANS_PER_DEGREE;
    return std::min(std::max(vertical, fieldOfView), UPRIGHT_MOST_VERTICAL_ANGLE);
}

void initGlState(int width, int height) {
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClearDepth(1.0);
    // LEQUAL so that a fragment at exactly the stored depth still passes.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glShadeModel(GL_SMOOTH);
    glEnable(GL_CULL_FACE);
    glEnable(GL_LIGHTING);
    setProjection(width, height);

    setCameraStart();
    // Captured from the start; a first release puts the pointer at the window's top-left corner.
    capturePointer(0, 0);

    glLightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, GL_TRUE);
    // Taken in the current model-view coordinates; every frame sends it again under the view.
    glLightfv(GL_LIGHT0, GL_POSITION, light0Position);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, LIGHT0_DIFFUSE);
    glLightf(GL_LIGHT0, GL_CONSTANT_ATTENUATION, LIGHT0_CONSTANT_ATTENUATION);
    glLightf(GL_LIGHT0, GL_LINEAR_ATTENUATION, LIGHT0_LINEAR_ATTENUATION);
    glEnable(GL_LIGHT0);
    glLineWidth(LINE_WIDTH);
}

void setFieldOfView(double degrees) {
    if (degrees == projection.fieldOfView) return;
    projection.fieldOfView = degrees;
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    setProjection(viewport[2], viewport[3] > 0 ? viewport[3] : 1);
}

void onReshape(int width, int height) {
    if (height == 0) height = 1;
    glViewport(0, 0, width, height);
    setProjection(width, height);
}
