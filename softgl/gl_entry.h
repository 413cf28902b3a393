// GL 1.1 on the processor: its entry points, under the names softgl/gl_layer.h gives the program's
// calls; the layer's own parts and the native tests call them by these names.
#pragma once

#include <GL/gl.h>

extern "C" {
void softgl_glBegin(GLenum mode);
// Finishes the corners gathered since glBegin. While a list is being compiled they go into that
// list's own store through recordPrimitive; otherwise they go to Layer::stream, which holds one
// primitive at a time.
void softgl_glEnd();
void softgl_glVertex2i(GLint x, GLint y);
void softgl_glVertex2f(GLfloat x, GLfloat y);
void softgl_glVertex3f(GLfloat x, GLfloat y, GLfloat z);
void softgl_glVertex3d(GLdouble x, GLdouble y, GLdouble z);
void softgl_glVertex3fv(const GLfloat *v);
// Attribute calls made while a list is compiled land in that list's record, which starts with
// nothing given. A vertex recorded before its list sets a normal takes the one its caller set,
// filled in at flattening.
void softgl_glNormal3f(GLfloat x, GLfloat y, GLfloat z);
void softgl_glNormal3fv(const GLfloat *v);
void softgl_glTexCoord2f(GLfloat s, GLfloat t);
void softgl_glTexCoord2fv(const GLfloat *v);
void softgl_glColor3f(GLfloat r, GLfloat g, GLfloat b);
void softgl_glColor4f(GLfloat r, GLfloat g, GLfloat b, GLfloat a);
void softgl_glColor3fv(const GLfloat *v);
void softgl_glColor4fv(const GLfloat *v);
void softgl_glColor4ub(GLubyte r, GLubyte g, GLubyte b, GLubyte a);
void softgl_glMaterialfv(GLenum face, GLenum pname, const GLfloat *params);
void softgl_glMaterialf(GLenum face, GLenum pname, GLfloat param);
void softgl_glNewList(GLuint list, GLenum mode);
// Only here does the new content replace the old list of that name. Each flattening that had
// inlined the name is dropped too, so callers pick up the change at their next call.
void softgl_glEndList();
// Inside a list the call is kept by name, after a snapshot of the attributes set so far, so the
// called list may be redefined later.
void softgl_glCallList(GLuint list);
// Takes the lowest run of free names and reserves it with empty lists: with 1, 2 and 4 taken, a
// range of 2 gives 5, since 3 has only one free place.
GLuint softgl_glGenLists(GLsizei range);
GLboolean softgl_glIsList(GLuint list);
void softgl_glMatrixMode(GLenum mode);
void softgl_glLoadIdentity();
void softgl_glLoadMatrixf(const GLfloat *m);
// The new matrix goes on the right of the current one, so the transform issued last reaches the
// vertices first.
void softgl_glMultMatrixf(const GLfloat *m);
void softgl_glPushMatrix();
// When a list is flattened, its pops undo only pushes made during that walk; one with nothing to
// undo leaves the matrix alone.
void softgl_glPopMatrix();
void softgl_glTranslatef(GLfloat x, GLfloat y, GLfloat z);
void softgl_glTranslated(GLdouble x, GLdouble y, GLdouble z);
void softgl_glRotatef(GLfloat angle, GLfloat x, GLfloat y, GLfloat z);
void softgl_glRotated(GLdouble angle, GLdouble x, GLdouble y, GLdouble z);
void softgl_glScalef(GLfloat x, GLfloat y, GLfloat z);
void softgl_glScaled(GLdouble x, GLdouble y, GLdouble z);
void softgl_glOrtho(GLdouble l, GLdouble r, GLdouble b, GLdouble t, GLdouble n, GLdouble f);
void softgl_glFrustum(GLdouble l, GLdouble r, GLdouble b, GLdouble t, GLdouble n, GLdouble f);
// In a flattened list, enabling and disabling one capability share a key, so the later call wins
// if nothing is drawn between them.
void softgl_glEnable(GLenum cap);
void softgl_glDisable(GLenum cap);
GLboolean softgl_glIsEnabled(GLenum cap);
void softgl_glGetIntegerv(GLenum pname, GLint *params);
void softgl_glGetFloatv(GLenum pname, GLfloat *params);
GLenum softgl_glGetError();
// A position is taken through the model-view matrix of the moment and kept in eye space, so set it
// again after the camera moves.
void softgl_glLightfv(GLenum light, GLenum pname, const GLfloat *params);
void softgl_glLightf(GLenum light, GLenum pname, GLfloat param);
void softgl_glLightModeli(GLenum pname, GLint param);
void softgl_glLightModelfv(GLenum pname, const GLfloat *params);
void softgl_glTexEnvf(GLenum target, GLenum pname, GLfloat param);
void softgl_glTexEnvi(GLenum target, GLenum pname, GLint param);
void softgl_glShadeModel(GLenum mode);
void softgl_glPolygonMode(GLenum face, GLenum mode);
void softgl_glCullFace(GLenum mode);
void softgl_glFrontFace(GLenum mode);
void softgl_glAlphaFunc(GLenum func, GLclampf ref);
void softgl_glBlendFunc(GLenum src, GLenum dst);
void softgl_glDepthFunc(GLenum func);
void softgl_glDepthMask(GLboolean flag);
void softgl_glClearColor(GLclampf r, GLclampf g, GLclampf b, GLclampf a);
void softgl_glClearDepth(GLclampd depth);
void softgl_glClear(GLbitfield mask);
void softgl_glViewport(GLint x, GLint y, GLsizei width, GLsizei height);
void softgl_glScissor(GLint x, GLint y, GLsizei width, GLsizei height);
void softgl_glLineWidth(GLfloat width);
void softgl_glHint(GLenum target, GLenum mode);
// Binding the texture already bound by the same list adds no command at flattening, so the draws
// on both sides can still merge into one.
void softgl_glBindTexture(GLenum target, GLuint texture);
void softgl_glGenTextures(GLsizei n, GLuint *textures);
void softgl_glDeleteTextures(GLsizei n, const GLuint *textures);
void softgl_glTexImage2D(GLenum target, GLint level, GLint internalFormat, GLsizei width,
                         GLsizei height, GLint border, GLenum format, GLenum type,
                         const void *pixels);
void softgl_glTexParameteri(GLenum target, GLenum pname, GLint param);
// Alignment pads each row of pixels: at 4, a row of three RGB byte pixels takes 12 bytes, not 9.
void softgl_glPixelStorei(GLenum pname, GLint param);
void softgl_glReadPixels(GLint x, GLint y, GLsizei width, GLsizei height, GLenum format,
                         GLenum type, void *pixels);
void softgl_glFinish();
void softgl_glFlush();
GLint softgl_glRenderMode(GLenum mode);
void softgl_glPushAttrib(GLbitfield mask);
void softgl_glPopAttrib();
void softgl_glPushClientAttrib(GLbitfield mask);
void softgl_glPopClientAttrib();
void softgl_glDepthRange(GLclampd nearValue, GLclampd farValue);
void softgl_glRecti(GLint x1, GLint y1, GLint x2, GLint y2);
// The buffer stays the caller's and must outlive feedback mode; size counts floats, not bytes.
void softgl_glFeedbackBuffer(GLsizei size, GLenum type, GLfloat *buffer);
void softgl_glPassThrough(GLfloat token);

void softgl_gluPerspective(GLdouble fovy, GLdouble aspect, GLdouble zNear, GLdouble zFar);
void softgl_gluOrtho2D(GLdouble l, GLdouble r, GLdouble b, GLdouble t);
void softgl_gluLookAt(GLdouble ex, GLdouble ey, GLdouble ez, GLdouble cx, GLdouble cy, GLdouble cz,
                      GLdouble ux, GLdouble uy, GLdouble uz);
}

namespace softgl {
// Declared only, so holding the reference needs no more than this header; reading its members
// needs softgl/layer.h.
struct Layer;
}
// The one layer the entry points work on (for the native tests and tools).
const softgl::Layer &entryLayer();
