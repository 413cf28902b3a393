// The fixed GL state, the projection, light 0, and reshape.
#include "app/gl_state.h"
#include "app/window.h"
#include "nav/camera.h"
#include "support/gl_test.h"

#include <cmath>

namespace {

// gluPerspective's matrix, column-major, for a field of view of 45 degrees, the near plane at 0.1
// and the far plane at 100.
std::vector<float> perspective(double aspect) {
    constexpr double fieldOfView = 45, nearPlane = 0.1, farPlane = 100;
    // Dividing by 360 rather than 180 gives half the angle in radians: the cotangent of 22.5
    // degrees is about 2.414. At an aspect of 640 / 480, m[0] is then about 1.811.
    const double f = 1.0 / std::tan(fieldOfView * M_PI / 360.0);
    std::vector<float> m(16, 0.0f);
    m[0] = static_cast<float>(f / aspect);
    m[5] = static_cast<float>(f);
    // With these planes the element is 100.1 / -99.9, about -1.002, and m[14] is 20 / -99.9, about
    // -0.200.
    m[10] = static_cast<float>((farPlane + nearPlane) / (nearPlane - farPlane));
    // Puts the negated eye-space z into clip w, which the perspective division uses.
    m[11] = -1.0f;
    m[14] = static_cast<float>(2 * farPlane * nearPlane / (nearPlane - farPlane));
    return m;
}

void expectProjection(double aspect) {
    const std::vector<float> expected = perspective(aspect);
    const std::vector<float> actual = getFloats(GL_PROJECTION_MATRIX, 16);
    // The tolerance is relative for elements larger than 1 and a flat 1e-5 for the rest, so
    // expected zeros can be compared too.
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-5 * std::max(1.0f, std::fabs(expected[i])))
            << "element " << i;
}

using GlState = GlTest;

TEST_F(GlState, InitSetsTheRestingState) {
    // Starts the camera away from the expected pose, so the y and z checks at the end show that
    // initGlState moved it.
    placeCamera({0, 0, 0, 0, 0});
    initGlState(WINDOW_WIDTH, WINDOW_HEIGHT);

    EXPECT_EQ(getFloats(GL_COLOR_CLEAR_VALUE, 4), std::vector<float>({0, 0, 0, 0}));
    EXPECT_EQ(getFloat(GL_DEPTH_CLEAR_VALUE), 1.0f);
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_EQ(getInteger(GL_DEPTH_FUNC), GL_LEQUAL);
    EXPECT_EQ(getInteger(GL_SHADE_MODEL), GL_SMOOTH);
    expectRestingState();
    EXPECT_EQ(getFloat(GL_LINE_WIDTH), 2.0f);
    expectProjection(640.0 / 480.0);

    EXPECT_EQ(camera.x, 0.0f);
    EXPECT_EQ(camera.y, 1.5f);
    EXPECT_EQ(camera.z, 8.0f);
    EXPECT_EQ(camera.yaw, 0.0f);
    EXPECT_EQ(camera.pitch, 0.0f);
}

TEST_F(GlState, InitSetsLightZero) {
    // GL transforms a light's position by the modelview matrix in force when it is set, and
    // returns it in eye coordinates. Starting from the identity keeps a matrix left by earlier
    // work out of the position compared below.
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    initGlState(WINDOW_WIDTH, WINDOW_HEIGHT);

    EXPECT_TRUE(glIsEnabled(GL_LIGHT0));
    EXPECT_EQ(getInteger(GL_LIGHT_MODEL_LOCAL_VIEWER), 1);
    GLfloat values[4];
    glGetLightfv(GL_LIGHT0, GL_POSITION, values);
    EXPECT_EQ(std::vector<float>(values, values + 4), std::vector<float>({0, 2, -2, 1}));
    glGetLightfv(GL_LIGHT0, GL_DIFFUSE, values);
    EXPECT_EQ(std::vector<float>(values, values + 4), std::vector<float>({1, 1, 1, 1}));
    glGetLightfv(GL_LIGHT0, GL_CONSTANT_ATTENUATION, values);
    EXPECT_FLOAT_EQ(values[0], 0.1f);
    glGetLightfv(GL_LIGHT0, GL_LINEAR_ATTENUATION, values);
    EXPECT_FLOAT_EQ(values[0], 0.05f);
    glGetLightfv(GL_LIGHT0, GL_QUADRATIC_ATTENUATION, values);
    EXPECT_EQ(values[0], 0.0f);
    // GL holds an error until it is asked for, so this also covers the calls and queries above.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// The aspect belongs to viewportHeight, not height: the two heights differ only in the zero row,
// where 640 / 1 gives 640.
struct ReshapeCase {
    int width, height;
    int viewportHeight;
    double aspect;
};

TEST_F(GlState, ReshapeKeepsViewportAndAspectInStep) {
    const ReshapeCase cases[] = {
        {640, 480, 480, 640.0 / 480.0},
        {800, 600, 600, 800.0 / 600.0},
        {300, 600, 600, 0.5},
        {640, 0, 1, 640.0}, // a zero height is taken as 1
    };
    for (const ReshapeCase &c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        // Set before each call so that the matrix mode check below shows onReshape leaves
        // modelview current, although the projection has to change.
        glMatrixMode(GL_MODELVIEW);
        onReshape(c.width, c.height);
        GLint viewport[4];
        glGetIntegerv(GL_VIEWPORT, viewport);
        EXPECT_EQ(viewport[0], 0);
        EXPECT_EQ(viewport[1], 0);
        EXPECT_EQ(viewport[2], c.width);
        EXPECT_EQ(viewport[3], c.viewportHeight);
        EXPECT_EQ(getInteger(GL_MATRIX_MODE), GL_MODELVIEW);
        // The projection is read by its own name, so the current matrix mode does not matter.
        expectProjection(c.aspect);
    }
}

// The page's vertical angle in a window taller than wide (the desktop's projection above stays
// at the field of view in every window): the 4:3 window's width of view, up to 120 degrees.
TEST_F(GlState, UprightWindowsKeepAFourByThreeWidthOfView) {
    struct AngleCase {
        int width, height;
        double fieldOfView, vertical; // degrees
    };
    const AngleCase cases[] = {
        {640, 480, 45, 45},      // wider than tall: as set
        {480, 480, 45, 45},      // square: as set
        {390, 844, 45, 100.163}, // a phone held upright
        {480, 640, 45, 72.734},  {390, 844, 30, 75.419}, {100, 1000, 45, 120}, // would be 159.5
        {390, 844, 100, 120},                                                  // would be 147.6
    };
    for (const AngleCase &c : cases)
        EXPECT_NEAR(uprightVerticalAngle(c.fieldOfView, c.width, c.height), c.vertical, 1e-3)
            << c.width << " x " << c.height << " at " << c.fieldOfView;
}

} // namespace
