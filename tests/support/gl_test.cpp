// The one GL window a test process needs, and helpers to observe what GL really receives.
#include "support/gl_test.h"

#include "app/commands.h"
#include "app/window.h"
#include "scene/init.h"
#include "support/x_probe.h"

#include <GL/glut.h>
#include <algorithm>
#include <cfloat>

// GLUT numbers its windows from 1, so 0 means none is open yet, and glutInit runs once per
// process.
static int testWindow = 0;

// Replaces the display callback after the window opens, so a redraw that GLUT delivers draws
// nothing over what a test has rendered.
static void ignoreDisplay() {}

void openTestWindow() {
    if (testWindow == 0) {
        int argc = 1;
        char name[] = "vorandel_tests";
        char *argv[] = {name, nullptr};
        glutInit(&argc, argv);
        testWindow = openWindow();
        glutDisplayFunc(ignoreDisplay);
        // Keys, clicks and pads run their commands as in the program.
        startCommands();
    }
    // Reached on later calls too, since another GLUT window may have become current in between.
    glutSetWindow(testWindow);
}

void loadTestScene() {
    static bool loaded = false;
    openTestWindow();
    // Textures and display lists belong to a GL context, so the window must be open and current
    // before the scene loads.
    if (!loaded) initScene();
    loaded = true;
}

void GlTest::SetUp() {
    // glutInit connects to the X display, so a private one has to be chosen before the window is
    // first opened.
    if (ownDisplay()) usePrivateDisplay();
    openTestWindow();
}

void SceneTest::SetUp() {
    GlTest::SetUp();
    loadTestScene();
}

void expectRestingState() {
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    EXPECT_EQ(getInteger(GL_CULL_FACE_MODE), GL_BACK);
    EXPECT_EQ(getInteger(GL_FRONT_FACE), GL_CCW);
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    for (GLenum off : {GL_TEXTURE_2D, GL_ALPHA_TEST, GL_BLEND, GL_NORMALIZE})
        EXPECT_FALSE(glIsEnabled(off)) << "capability 0x" << std::hex << off;
    EXPECT_EQ(getInteger(GL_MATRIX_MODE), GL_MODELVIEW);
    // A depth of 1 is the bottom matrix alone; a push left without its pop would show here as 2.
    EXPECT_EQ(getInteger(GL_TEXTURE_STACK_DEPTH), 1);
}

// Maps object coordinates onto window coordinates by a plain shift: x and y gain 128, and z from
// 128 down to -128 becomes depth 0 to 1. The point (10, -20, 64) lands at (138, 108, 0.25).
// Attributes are pushed first so that the viewport, depth range, enables and matrix mode all come
// back; matrices are not attributes and need pushes of their own.
static void pushCaptureState(TexCoords texCoords) {
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(-FEEDBACK_RANGE, FEEDBACK_RANGE, -FEEDBACK_RANGE, FEEDBACK_RANGE, -FEEDBACK_RANGE,
            FEEDBACK_RANGE);
    glMatrixMode(GL_TEXTURE);
    glPushMatrix();
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    const int side = static_cast<int>(2 * FEEDBACK_RANGE);
    glViewport(0, 0, side, side);
    glDepthRange(0.0, 1.0);
    if (texCoords == TexCoords::Normals) {
        // Texture coordinates come out of the pipeline only while a complete texture is enabled;
        // a cube map outranks 2D texturing, so the drawing code's own 2D switches cannot hide them.
        static GLuint probe = 0;
        static const unsigned char white[4] = {255, 255, 255, 255};
        if (probe == 0) {
            glGenTextures(1, &probe);
            glBindTexture(GL_TEXTURE_CUBE_MAP, probe);
            // The default minifying filter wants mipmaps; with GL_NEAREST, one level on six equal
            // faces makes the cube map complete.
            glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
            for (int face = 0; face < 6; ++face)
                glTexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, 0, GL_RGBA, 1, 1, 0, GL_RGBA,
                             GL_UNSIGNED_BYTE, white);
        }
        glBindTexture(GL_TEXTURE_CUBE_MAP, probe);
        glEnable(GL_TEXTURE_CUBE_MAP);
        // Normal-map generation puts the eye-space normal into s, t and r. Under the identity
        // model-view that is the normal as given, changed only by transforms the drawing applies
        // itself.
        for (GLenum coord : {GL_S, GL_T, GL_R})
            glTexGeni(coord, GL_TEXTURE_GEN_MODE, GL_NORMAL_MAP);
        glEnable(GL_TEXTURE_GEN_S);
        glEnable(GL_TEXTURE_GEN_T);
        glEnable(GL_TEXTURE_GEN_R);
    }
}

static void popCaptureState() {
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glMatrixMode(GL_TEXTURE);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    // Last, because it also restores the matrix mode that the pops above have changed.
    glPopAttrib();
}

// From the capture's window coordinates back to the drawing's object coordinates.
static FbVertex toObject(FbVertex v) {
    // Undoes the capture's mapping: window (138, 108, 0.25) gives back (10, -20, 64), the depth as
    // -(0.5 - 1) * 128.
    v.x = v.x - FEEDBACK_RANGE;
    v.y = v.y - FEEDBACK_RANGE;
    v.z = -(2.0f * v.z - 1.0f) * FEEDBACK_RANGE;
    return v;
}

constexpr int VERTEX_FLOATS = 11; // x y z, r g b a, s t p q

static WindowFeedback runInFeedbackMode(const std::function<void()> &draw) {
    // Allocated once and reused by later captures: 8,388,608 floats. GL must be given it before
    // feedback mode is entered.
    static std::vector<GLfloat> buffer(1 << 23);
    glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D_COLOR_TEXTURE, buffer.data());
    glRenderMode(GL_FEEDBACK);
    draw();
    // Leaving feedback mode returns the number of floats written, or a negative number on
    // overflow; then the check fails, the loop below never runs and the result is empty.
    const GLint used = glRenderMode(GL_RENDER);
    EXPECT_GE(used, 0) << "feedback buffer overflow";

    WindowFeedback feedback;
    for (GLint i = 0; i < used;) {
        const int token = static_cast<int>(buffer[i++]);
        if (token == GL_PASS_THROUGH_TOKEN) {
            ++i;
            continue;
        }
        if (token != GL_POLYGON_TOKEN) {
            ++feedback.otherPrimitives;
            // Lines carry two vertices; points, bitmaps and pixel rectangles one.
            const bool line = token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN;
            i += (line ? 2 : 1) * VERTEX_FLOATS;
            continue;
        }
        // A polygon record is its token, a corner count, then 11 floats a corner, so a triangle
        // takes 35 floats in all.
        const int count = static_cast<int>(buffer[i++]);
        FbPolygon polygon;
        for (int k = 0; k < count; ++k, i += VERTEX_FLOATS) {
            const GLfloat *v = &buffer[i];
            polygon.push_back({v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10]});
        }
        feedback.polygons.push_back(polygon);
    }
    return feedback;
}

WindowFeedback captureWindowFeedback(const std::function<void()> &draw) {
    return runInFeedbackMode(draw);
}

std::vector<FbPolygon> captureFeedback(const std::function<void()> &draw, Culling culling,
                                       TexCoords texCoords) {
    std::vector<FbPolygon> polygons = runInFeedbackMode([&] {
                                          pushCaptureState(texCoords);
                                          // Culled faces never reach the feedback buffer. Switched
                                          // off after the attributes are pushed, so the pop brings
                                          // back the caller's setting; with Culling::On that
                                          // setting applies unchanged.
                                          if (culling == Culling::Off) glDisable(GL_CULL_FACE);
                                          draw();
                                          popCaptureState();
                                      }).polygons;
    for (FbPolygon &polygon : polygons)
        for (FbVertex &v : polygon)
            v = toObject(v);
    return polygons;
}

std::vector<FbVertex> feedbackVertices(const std::function<void()> &draw, Culling culling) {
    std::vector<FbVertex> vertices;
    for (const FbPolygon &polygon : captureFeedback(draw, culling))
        vertices.insert(vertices.end(), polygon.begin(), polygon.end());
    return vertices;
}

Bounds boundsOf(const std::vector<FbVertex> &vertices) {
    // Starts inside out so that the first vertex sets all six limits; an empty list returns these
    // starting values, each minimum above its maximum.
    Bounds b = {FLT_MAX, FLT_MAX, FLT_MAX, -FLT_MAX, -FLT_MAX, -FLT_MAX};
    for (const FbVertex &v : vertices) {
        b.minX = std::min(b.minX, v.x), b.maxX = std::max(b.maxX, v.x);
        b.minY = std::min(b.minY, v.y), b.maxY = std::max(b.maxY, v.y);
        b.minZ = std::min(b.minZ, v.z), b.maxZ = std::max(b.maxZ, v.z);
    }
    return b;
}

Bounds boundsOf(const std::vector<FbPolygon> &polygons) {
    std::vector<FbVertex> vertices;
    for (const FbPolygon &polygon : polygons)
        vertices.insert(vertices.end(), polygon.begin(), polygon.end());
    return boundsOf(vertices);
}

std::vector<unsigned char> readBackPixels(int x, int y, int width, int height) {
    std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * 4);
    glReadBuffer(GL_BACK);
    // Rows are packed without padding, so pixel (column, row) starts at byte (row * width +
    // column) * 4. The read buffer and pack alignment stay set afterwards.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

GLint getInteger(GLenum name) {
    GLint value = 0;
    glGetIntegerv(name, &value);
    return value;
}

GLfloat getFloat(GLenum name) {
    GLfloat value = 0;
    glGetFloatv(name, &value);
    return value;
}

std::vector<GLfloat> getFloats(GLenum name, int count) {
    // GL writes as many values as the name has, whatever count says, so there is room for a whole
    // 4 x 4 matrix before the result is cut to count.
    std::vector<GLfloat> values(16, 0.0f);
    glGetFloatv(name, values.data());
    values.resize(count);
    return values;
}
