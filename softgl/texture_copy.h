// What WebGL forgets when its context is lost and the layer must give it again: each texture's
// images, as the program handed them over, and the parameters it set.
#pragma once

#include <GL/gl.h>
#include <cstddef>
#include <map>
#include <vector>

namespace softgl {

// One level as glTexImage2D took it: the bytes in the layout of the unpack alignment of the
// moment, which an upload of the copy sets again.
struct TextureImage {
    GLint internalFormat = 0; // WebGL's: a format, not a count
    GLsizei width = 0, height = 0;
    GLenum format = 0, type = 0;
    GLint unpackAlignment = 4;
    std::vector<unsigned char> pixels; // empty: the level was given no pixels
};

struct TextureCopy {
    std::map<GLint, TextureImage> levels;
    std::map<GLenum, GLint> parameters;
    bool mipmapsMade = false; // glGenerateMipmap was asked for: made again from level 0
};

// Bytes of an image of these dimensions in client memory, rows padded to the alignment; 0 for a
// format or type the layer does not know.
size_t imageBytes(GLsizei width, GLsizei height, GLenum format, GLenum type, GLint alignment);

// Keeps a level's pixels (null: none) in place of any earlier image of that level.
void keepImage(TextureCopy &copy, GLint level, GLint internalFormat, GLsizei width, GLsizei height,
               GLenum format, GLenum type, const void *pixels, GLint unpackAlignment);

// Whether the copy already holds exactly this image at this level (pixels given, known layout).
bool sameImage(const TextureCopy &copy, GLint level, GLint internalFormat, GLsizei width,
               GLsizei height, GLenum format, GLenum type, const void *pixels,
               GLint unpackAlignment);

} // namespace softgl
