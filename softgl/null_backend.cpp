// The back end of the native build that runs the scene's list building on the processor: it
// draws nothing, and answers what the program asks as a fresh context would.
#include "softgl/backend.h"

namespace softgl {

namespace {

// What the back end that draws nothing remembers.
struct NullBackend {
    GLuint nextTexture; // the name the next texture is given
};
NullBackend backend = {1};

} // namespace

void backendInit() {}
void backendRestore() {}
void backendDraw(const Layer &, const Mat4 &, const VertexStore &, const DrawRange &, Source) {}
void backendClear(const Layer &, GLbitfield) {}
void backendViewport(const GLint *) {}
void backendScissor(GLint, GLint, GLsizei, GLsizei) {}
void backendClearColor(const float *) {}
void backendClearDepth(float) {}
void backendDepthMask(bool) {}
void backendDepthRange(float, float) {}
void backendGenTextures(GLsizei n, GLuint *textures) {
    for (GLsizei k = 0; k < n; ++k)
        textures[k] = backend.nextTexture++;
}
void backendDeleteTextures(GLsizei, const GLuint *) {}
void backendTexImage(GLuint, GLint, GLint, GLsizei, GLsizei, GLenum, GLenum, const void *) {}
void backendTexParameter(GLuint, GLenum, GLint) {}
void backendGenerateMipmap(GLuint) {}
void backendPixelStore(GLenum, GLint) {}
// Nothing is drawn, so there is nothing to read: the caller's pixels stay as they were.
void backendReadPixels(const Layer &, GLint, GLint, GLsizei, GLsizei, GLenum, GLenum, void *) {}
void backendFinish() {}
void backendFlush() {}
GLenum backendGetError() { return GL_NO_ERROR; }
void backendGetIntegerv(GLenum, GLint *params) { *params = 0; }
int backendDrawCount() { return 0; }

} // namespace softgl
