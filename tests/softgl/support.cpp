// The same GL calls sent to the desktop driver (Mesa) or to GL on the processor, and what
// feedback mode reports for them, so a test can run one drawing through both and compare.
#include "softgl/support.h"

#include "softgl/gl_entry.h"

#include <GL/glu.h>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

// Filled by position, so the order must be that of the fields in GlCalls. Entries of the same
// signature, such as glTranslatef and glScalef, could be swapped without a compile error.
const GlCalls DESKTOP = {
    glBegin,        glEnd,        glVertex3f,  glColor4f,        glTexCoord2f, glMatrixMode,
    glLoadIdentity, glPushMatrix, glPopMatrix, glTranslatef,     glRotatef,    glScalef,
    glMultMatrixf,  glOrtho,      glFrustum,   gluPerspective,   gluLookAt,    gluOrtho2D,
    glEnable,       glDisable,    glCullFace,  glFrontFace,      glViewport,   glNewList,
    glEndList,      glCallList,   glGetFloatv, glFeedbackBuffer, glRenderMode, glPassThrough,
    glPushAttrib,   glPopAttrib,
};

const GlCalls CORE = {
    softgl_glBegin,       softgl_glEnd,         softgl_glVertex3f,     softgl_glColor4f,
    softgl_glTexCoord2f,  softgl_glMatrixMode,  softgl_glLoadIdentity, softgl_glPushMatrix,
    softgl_glPopMatrix,   softgl_glTranslatef,  softgl_glRotatef,      softgl_glScalef,
    softgl_glMultMatrixf, softgl_glOrtho,       softgl_glFrustum,      softgl_gluPerspective,
    softgl_gluLookAt,     softgl_gluOrtho2D,    softgl_glEnable,       softgl_glDisable,
    softgl_glCullFace,    softgl_glFrontFace,   softgl_glViewport,     softgl_glNewList,
    softgl_glEndList,     softgl_glCallList,    softgl_glGetFloatv,    softgl_glFeedbackBuffer,
    softgl_glRenderMode,  softgl_glPassThrough, softgl_glPushAttrib,   softgl_glPopAttrib,
};

std::vector<GLfloat> feedbackOf(const GlCalls &gl, GLenum type,
                                const std::function<void(const GlCalls &)> &draw) {
    std::vector<GLfloat> buffer(1 << 16);
    // GL wants the buffer named before feedback mode is entered; entering without one is an error.
    gl.FeedbackBuffer(static_cast<GLsizei>(buffer.size()), type, buffer.data());
    gl.RenderMode(GL_FEEDBACK);
    // Saves the enables, the viewport and the matrix mode, but not the matrices, which is why both
    // stacks are pushed separately below.
    gl.PushAttrib(GL_ALL_ATTRIB_BITS);
    gl.Disable(GL_LIGHTING);
    gl.Disable(GL_TEXTURE_2D);
    gl.Disable(GL_CULL_FACE);
    gl.MatrixMode(GL_PROJECTION);
    gl.PushMatrix();
    gl.LoadIdentity();
    const float r = CORE_CAPTURE_RANGE;
    // With the viewport below, x and y are only shifted by 128: (10, -5) comes back as (138, 123).
    // Depth is squeezed into 0 to 1 under the default depth range, so z = 0 gives 0.5 and greater
    // z gives less.
    gl.Ortho(-r, r, -r, r, -r, r);
    gl.MatrixMode(GL_MODELVIEW);
    gl.PushMatrix();
    gl.LoadIdentity();
    gl.Viewport(0, 0, static_cast<GLsizei>(2 * r), static_cast<GLsizei>(2 * r));
    draw(gl);
    gl.MatrixMode(GL_PROJECTION);
    gl.PopMatrix();
    gl.MatrixMode(GL_MODELVIEW);
    gl.PopMatrix();
    gl.PopAttrib();
    // Leaving feedback mode returns the number of floats written, or a negative number on
    // overflow. The check below does not stop the function, so the count is clamped to 0 before it
    // sizes the buffer.
    const GLint used = gl.RenderMode(GL_RENDER);
    EXPECT_GE(used, 0) << "feedback buffer overflow";
    buffer.resize(static_cast<size_t>(std::max(used, 0)));
    return buffer;
}

std::vector<FeedbackItem> feedbackItems(const std::vector<GLfloat> &stream, int floats) {
    std::vector<FeedbackItem> items;
    // Takes the index by reference and moves it past the vertex it reads.
    auto vertex = [&](size_t &i) {
        std::vector<float> v(stream.begin() + static_cast<long>(i),
                             stream.begin() + static_cast<long>(i) + floats);
        i += static_cast<size_t>(floats);
        return v;
    };
    // Each pass starts on a token. A GL_3D triangle takes 11 floats: token, count 3, then three
    // vertices of 3.
    for (size_t i = 0; i < stream.size();) {
        FeedbackItem item{static_cast<int>(stream[i++]), 0, {}};
        int count = 0;
        switch (item.token) {
        case GL_PASS_THROUGH_TOKEN: item.passThrough = stream[i++]; break;
        case GL_POLYGON_TOKEN: count = static_cast<int>(stream[i++]); break;
        // Lines have no count in the stream; two vertices follow the token directly.
        case GL_LINE_TOKEN:
        case GL_LINE_RESET_TOKEN: count = 2; break;
        default: count = 1; break;
        }
        for (int k = 0; k < count && i < stream.size(); ++k)
            item.vertices.push_back(vertex(i));
        items.push_back(item);
    }
    return items;
}

// Tries each rotation of b against a, since the two sides may start a polygon at different
// corners. ABC matches CAB at shift 1, but never ACB, so reversed winding fails. Two empty lists
// give false, as there is no shift to try.
bool sameCycle(const std::vector<std::vector<float>> &a, const std::vector<std::vector<float>> &b,
               float tolerance) {
    if (a.size() != b.size()) return false;
    auto near = [&](const std::vector<float> &p, const std::vector<float> &q) {
        if (p.size() != q.size()) return false;
        for (size_t c = 0; c < p.size(); ++c)
            if (std::fabs(p[c] - q[c]) > tolerance) return false;
        return true;
    };
    for (size_t shift = 0; shift < a.size(); ++shift) {
        bool all = true;
        for (size_t k = 0; k < a.size() && all; ++k)
            all = near(a[k], b[(k + shift) % b.size()]);
        if (all) return true;
    }
    return false;
}
