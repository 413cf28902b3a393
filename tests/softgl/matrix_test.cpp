// The matrices of GL on the processor against the desktop driver's: the same calls on both, then
// glGetFloatv of the stack they changed.
#include "support/gl_test.h"
#include "softgl/support.h"

#include <cmath>

namespace {

struct MatrixCase {
    const char *name;
    GLenum stack; // GL_MODELVIEW or GL_PROJECTION
    // Runs with the case's stack already selected and set to identity, so the matrix read back
    // comes from these calls alone.
    void (*run)(const GlCalls &gl);
};

const MatrixCase MATRIX_CASES[] = {
    {"Translate", GL_MODELVIEW, [](const GlCalls &gl) { gl.Translatef(1.5f, -2.0f, 40.0f); }},
    {"RotateAboutAnAxis", GL_MODELVIEW,
     [](const GlCalls &gl) { gl.Rotatef(37.0f, 0.3f, -1.0f, 0.5f); }},
    {"RotateThenTranslate", GL_MODELVIEW,
     [](const GlCalls &gl) {
         // GL multiplies on the right, so the later translation happens along the rotated axes:
         // (0, 3, -7) ends up as (0, -7, -3) in the last column.
         gl.Rotatef(-90.0f, 1, 0, 0);
         gl.Translatef(0, 3, -7);
     }},
    {"ScaleMirrored", GL_MODELVIEW, [](const GlCalls &gl) { gl.Scalef(-1.0f, 2.5f, 0.5f); }},
    {"MultMatrix", GL_MODELVIEW,
     [](const GlCalls &gl) {
         // Column-major: 5, 6, 7 is the translation. The matrix is not symmetric, so a transposed
         // reading would show.
         const GLfloat m[16] = {1, 2, 0, 0, 0, 1, 3, 0, 4, 0, 1, 0, 5, 6, 7, 1};
         gl.MultMatrixf(m);
     }},
    {"PushTranslatePop", GL_MODELVIEW,
     [](const GlCalls &gl) {
         gl.Translatef(1, 1, 1);
         gl.PushMatrix();
         gl.Rotatef(45, 0, 1, 0);
         gl.PopMatrix();
         // The pop drops the rotation, so this scales the plain translation: 2 on the diagonal, 1,
         // 1, 1 still in the last column.
         gl.Scalef(2, 2, 2);
     }},
    {"LookAt", GL_MODELVIEW,
     [](const GlCalls &gl) { gl.LookAt(0, 1.6, 10, 0.5, 1.2, 0, 0, 1, 0); }},
    {"Ortho", GL_PROJECTION, [](const GlCalls &gl) { gl.Ortho(-3, 5, -2, 4, -1, 9); }},
    {"Ortho2D", GL_PROJECTION, [](const GlCalls &gl) { gl.Ortho2D(0, 640, 0, 480); }},
    {"Frustum", GL_PROJECTION, [](const GlCalls &gl) { gl.Frustum(-1, 1.5, -0.75, 1, 0.1, 500); }},
    {"Perspective", GL_PROJECTION,
     [](const GlCalls &gl) { gl.Perspective(60.0, 640.0 / 480.0, 0.1, 1000.0); }},
};

class CoreMatrixTest : public GlTest, public ::testing::WithParamInterface<MatrixCase> {};

// Works on a pushed copy of the stack's top, which must be read before the pop restores the
// caller's matrix. Model-view mode is selected again on the way out, even after a projection case.
std::vector<GLfloat> matrixAfter(const GlCalls &gl, const MatrixCase &c) {
    gl.MatrixMode(c.stack);
    gl.PushMatrix();
    gl.LoadIdentity();
    c.run(gl);
    std::vector<GLfloat> m(16);
    gl.GetFloatv(c.stack == GL_MODELVIEW ? GL_MODELVIEW_MATRIX : GL_PROJECTION_MATRIX, m.data());
    gl.PopMatrix();
    gl.MatrixMode(GL_MODELVIEW);
    return m;
}

TEST_P(CoreMatrixTest, MatchesTheDesktopDriver) {
    const std::vector<GLfloat> desktop = matrixAfter(DESKTOP, GetParam());
    const std::vector<GLfloat> core = matrixAfter(CORE, GetParam());
    for (int k = 0; k < 16; ++k) {
        // Relative above 1 and absolute below it: an element of 40 may differ by 4e-4, a zero by
        // 1e-5.
        const float tolerance = 1e-5f * std::max(1.0f, std::fabs(desktop[k]));
        EXPECT_NEAR(core[k], desktop[k], tolerance) << "element " << k;
    }
}

INSTANTIATE_TEST_SUITE_P(Calls, CoreMatrixTest, ::testing::ValuesIn(MATRIX_CASES),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
