// The same GL calls sent to the desktop driver (Mesa) or to GL on the processor, and what
// feedback mode reports for them, so a test can run one drawing through both and compare.
#pragma once

#include <GL/gl.h>
#include <functional>
#include <vector>

// The calls the tests make, by the desktop's name.
struct GlCalls {
    void (*Begin)(GLenum);
    void (*End)();
    void (*Vertex3f)(GLfloat, GLfloat, GLfloat);
    void (*Color4f)(GLfloat, GLfloat, GLfloat, GLfloat);
    void (*TexCoord2f)(GLfloat, GLfloat);
    void (*MatrixMode)(GLenum);
    void (*LoadIdentity)();
    void (*PushMatrix)();
    void (*PopMatrix)();
    void (*Translatef)(GLfloat, GLfloat, GLfloat);
    void (*Rotatef)(GLfloat, GLfloat, GLfloat, GLfloat);
    void (*Scalef)(GLfloat, GLfloat, GLfloat);
    void (*MultMatrixf)(const GLfloat *);
    void (*Ortho)(GLdouble, GLdouble, GLdouble, GLdouble, GLdouble, GLdouble);
    void (*Frustum)(GLdouble, GLdouble, GLdouble, GLdouble, GLdouble, GLdouble);
    void (*Perspective)(GLdouble, GLdouble, GLdouble, GLdouble);
    void (*LookAt)(GLdouble, GLdouble, GLdouble, GLdouble, GLdouble, GLdouble, GLdouble, GLdouble,
                   GLdouble);
    void (*Ortho2D)(GLdouble, GLdouble, GLdouble, GLdouble);
    void (*Enable)(GLenum);
    void (*Disable)(GLenum);
    void (*CullFace)(GLenum);
    void (*FrontFace)(GLenum);
    void (*Viewport)(GLint, GLint, GLsizei, GLsizei);
    void (*NewList)(GLuint, GLenum);
    void (*EndList)();
    void (*CallList)(GLuint);
    void (*GetFloatv)(GLenum, GLfloat *);
    void (*FeedbackBuffer)(GLsizei, GLenum, GLfloat *);
    GLint (*RenderMode)(GLenum);
    void (*PassThrough)(GLfloat);
    void (*PushAttrib)(GLbitfield);
    void (*PopAttrib)();
};

extern const GlCalls DESKTOP; // the test window's GL (Mesa)
extern const GlCalls CORE;    // GL on the processor (softgl/)

struct Side {
    const char *name;
    const GlCalls *gl;
};

// The range feedback captures map one to one onto window coordinates, as in support/gl_test.
constexpr float CORE_CAPTURE_RANGE = 128.0f;

// Runs draw in feedback mode of the given type, under an identity model-view, an orthographic
// projection onto a 256-pixel square viewport and no lighting; returns the floats written, or
// fails the test when they do not fit.
std::vector<GLfloat> feedbackOf(const GlCalls &gl, GLenum type,
                                const std::function<void(const GlCalls &)> &draw);

// One primitive of a feedback stream: its token, and each vertex's floats.
struct FeedbackItem {
    int token;
    float passThrough;
    std::vector<std::vector<float>> vertices;
};
// The stream read as items, for vertices of `floats` floats each.
std::vector<FeedbackItem> feedbackItems(const std::vector<GLfloat> &stream, int floats);

// True when two polygons have the same corners in the same cyclic order, within tolerance.
bool sameCycle(const std::vector<std::vector<float>> &a, const std::vector<std::vector<float>> &b,
               float tolerance);
