// GL 1.1 on the processor: its entry points, under the names softgl/gl_layer.h gives the program's
// calls; the layer's own parts and the native tests call them by these names.
#pragma once

#include <GL/gl.h>

extern "C" {
void web_glBegin(GLenum mode);
void web_glEnd();
void web_glVertex2i(GLint x, GLint y);
void web_glVertex2f(GLfloat x, GLfloat y);
void web_glVertex3f(GLfloat x, GLfloat y, GLfloat z);
void web_glVertex3d(GLdouble x, GLdouble y, GLdouble z);
void web_glVertex3fv(const GLfloat *v);
void web_glNormal3f(GLfloat x, GLfloat y, GLfloat z);
void web_glNormal3fv(const GLfloat *v);
void web_glTexCoord2f(GLfloat s, GLfloat t);
void web_glTexCoord2fv(const GLfloat *v);
void web_glColor3f(GLfloat r, GLfloat g, GLfloat b);
void web_glColor4f(GLfloat r, GLfloat g, GLfloat b, GLfloat a);
void web_glColor3fv(const GLfloat *v);
void web_glColor4fv(const GLfloat *v);
void web_glColor4ub(GLubyte r, GLubyte g, GLubyte b, GLubyte a);
void web_glMaterialfv(GLenum face, GLenum pname, const GLfloat *params);
void web_glMaterialf(GLenum face, GLenum pname, GLfloat param);
void web_glNewList(GLuint list, GLenum mode);
void web_glEndList();
void web_glCallList(GLuint list);
GLuint web_glGenLists(GLsizei range);
GLboolean web_glIsList(GLuint list);
void web_glMatrixMode(GLenum mode);
void web_glLoadIdentity();
void web_glLoadMatrixf(const GLfloat *m);
void web_glMultMatrixf(const GLfloat *m);
void web_glPushMatrix();
void web_glPopMatrix();
void web_glTranslatef(GLfloat x, GLfloat y, GLfloat z);
void web_glTranslated(GLdouble x, GLdouble y, GLdouble z);
void web_glRotatef(GLfloat angle, GLfloat x, GLfloat y, GLfloat z);
void web_glRotated(GLdouble angle, GLdouble x, GLdouble y, GLdouble z);
void web_glScalef(GLfloat x, GLfloat y, GLfloat z);
void web_glScaled(GLdouble x, GLdouble y, GLdouble z);
void web_glOrtho(GLdouble l, GLdouble r, GLdouble b, GLdouble t, GLdouble n, GLdouble f);
void web_glFrustum(GLdouble l, GLdouble r, GLdouble b, GLdouble t, GLdouble n, GLdouble f);
void web_glEnable(GLenum cap);
void web_glDisable(GLenum cap);
GLboolean web_glIsEnabled(GLenum cap);
void web_glGetIntegerv(GLenum pname, GLint *params);
void web_glGetFloatv(GLenum pname, GLfloat *params);
GLenum web_glGetError();
void web_glLightfv(GLenum light, GLenum pname, const GLfloat *params);
void web_glLightf(GLenum light, GLenum pname, GLfloat param);
void web_glLightModeli(GLenum pname, GLint param);
void web_glLightModelfv(GLenum pname, const GLfloat *params);
void web_glTexEnvf(GLenum target, GLenum pname, GLfloat param);
void web_glTexEnvi(GLenum target, GLenum pname, GLint param);
void web_glShadeModel(GLenum mode);
void web_glPolygonMode(GLenum face, GLenum mode);
void web_glCullFace(GLenum mode);
void web_glFrontFace(GLenum mode);
void web_glAlphaFunc(GLenum func, GLclampf ref);
void web_glBlendFunc(GLenum src, GLenum dst);
void web_glDepthFunc(GLenum func);
void web_glDepthMask(GLboolean flag);
void web_glClearColor(GLclampf r, GLclampf g, GLclampf b, GLclampf a);
void web_glClearDepth(GLclampd depth);
void web_glClear(GLbitfield mask);
void web_glViewport(GLint x, GLint y, GLsizei width, GLsizei height);
void web_glScissor(GLint x, GLint y, GLsizei width, GLsizei height);
void web_glLineWidth(GLfloat width);
void web_glHint(GLenum target, GLenum mode);
void web_glBindTexture(GLenum target, GLuint texture);
void web_glGenTextures(GLsizei n, GLuint *textures);
void web_glDeleteTextures(GLsizei n, const GLuint *textures);
void web_glTexImage2D(GLenum target, GLint level, GLint internalFormat, GLsizei width,
                      GLsizei height, GLint border, GLenum format, GLenum type, const void *pixels);
void web_glTexParameteri(GLenum target, GLenum pname, GLint param);
void web_glPixelStorei(GLenum pname, GLint param);
void web_glReadPixels(GLint x, GLint y, GLsizei width, GLsizei height, GLenum format, GLenum type,
                      void *pixels);
void web_glFinish();
void web_glFlush();
GLint web_glRenderMode(GLenum mode);
void web_glPushAttrib(GLbitfield mask);
void web_glPopAttrib();
void web_glPushClientAttrib(GLbitfield mask);
void web_glPopClientAttrib();
void web_glDepthRange(GLclampd nearValue, GLclampd farValue);
void web_glRecti(GLint x1, GLint y1, GLint x2, GLint y2);
void web_glFeedbackBuffer(GLsizei size, GLenum type, GLfloat *buffer);
void web_glPassThrough(GLfloat token);

void web_gluPerspective(GLdouble fovy, GLdouble aspect, GLdouble zNear, GLdouble zFar);
void web_gluOrtho2D(GLdouble l, GLdouble r, GLdouble b, GLdouble t);
void web_gluLookAt(GLdouble ex, GLdouble ey, GLdouble ez, GLdouble cx, GLdouble cy, GLdouble cz,
                   GLdouble ux, GLdouble uy, GLdouble uz);
}

namespace weblayer {
struct Layer;
}
// The one layer the entry points work on (for the glut layer's figures and the native tests).
const weblayer::Layer &webLayer();
