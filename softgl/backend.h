// What the layer asks of whatever draws: WebGL 2 in the page (web/webgl_backend.cpp), nothing in
// the native build that runs the scene's list building on the processor (softgl/null_backend.cpp).
#pragma once

#include "softgl/layer.h"

namespace softgl {

// Which store a draw comes from: the flattened lists' or the last immediate primitive's.
enum class Source { LISTS, STREAM };

// Compiles the shader and makes the buffers; needs the page's WebGL 2 context current.
void backendInit();
// Makes everything again on a context WebGL gives back after losing it: the shader, the
// buffers, every texture from its copy, and the state the program had set.
void backendRestore();
// One draw of a store's range under the layer's state (render mode only).
void backendDraw(const Layer &layer, const Mat4 &modelView, const VertexStore &store,
                 const DrawRange &range, Source source);
void backendClear(const Layer &layer, GLbitfield mask);
void backendViewport(const GLint viewport[4]);
void backendScissor(GLint x, GLint y, GLsizei width, GLsizei height);
void backendClearColor(const float color[4]);
void backendClearDepth(float depth);
void backendDepthMask(bool on);
void backendDepthRange(float nearValue, float farValue);
void backendGenTextures(GLsizei n, GLuint *textures);
void backendDeleteTextures(GLsizei n, const GLuint *textures);
// Level `level` of texture `texture`; internalFormat is WebGL's (a format, not a count).
void backendTexImage(GLuint texture, GLint level, GLint internalFormat, GLsizei width,
                     GLsizei height, GLenum format, GLenum type, const void *pixels);
void backendTexParameter(GLuint texture, GLenum pname, GLint param);
void backendGenerateMipmap(GLuint texture);
void backendPixelStore(GLenum pname, GLint param);
void backendReadPixels(const Layer &layer, GLint x, GLint y, GLsizei width, GLsizei height,
                       GLenum format, GLenum type, void *pixels);
void backendFinish();
void backendFlush();
GLenum backendGetError();
void backendGetIntegerv(GLenum pname, GLint *params);
// Draws handed over so far, for the benchmark's figures.
int backendDrawCount();

} // namespace softgl
