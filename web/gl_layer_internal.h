// What the browser layer's three parts share: the GL 1.1 entry points they call on each other.
#pragma once

#include <GLES3/gl3.h>
// The fixed-function names and constants; the calls themselves are the web_ ones below.
#include <GL/gl.h>

extern "C" {
void web_glBegin(GLenum mode);
void web_glEnd();
void web_glVertex3f(GLfloat x, GLfloat y, GLfloat z);
void web_glNormal3f(GLfloat x, GLfloat y, GLfloat z);
void web_glTexCoord2f(GLfloat s, GLfloat t);
void web_glMatrixMode(GLenum mode);
void web_glLoadIdentity();
void web_glMultMatrixf(const GLfloat *m);
void web_glPushMatrix();
void web_glPopMatrix();
void web_glTranslatef(GLfloat x, GLfloat y, GLfloat z);
void web_glViewport(GLint x, GLint y, GLsizei width, GLsizei height);
void web_glTexImage2D(GLenum target, GLint level, GLint internalFormat, GLsizei width,
                      GLsizei height, GLint border, GLenum format, GLenum type, const void *pixels);
}

// Draws handed to WebGL so far, for the benchmark's figures.
extern int webDrawCalls;

// Compiles the shader and makes the buffers; needs the page's WebGL 2 context current.
void initGlLayer();
