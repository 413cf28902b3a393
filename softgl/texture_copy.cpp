// What WebGL forgets when its context is lost and the layer must give it again: each texture's
// images, as the program handed them over, and the parameters it set.
#include "softgl/texture_copy.h"

#include <cstring>

namespace softgl {

namespace {

// Keeps a client-memory copy of a texture's levels and tells whether a new image matches what is
// kept. Both keepImage and sameImage measure pixels through imageBytes, so the stored and the
// compared length follow one layout rule. A size of 0 means the image cannot be measured:
// keepImage then records the level without pixels, and sameImage answers false.
int componentsOf(GLenum format) {
    switch (format) {
    case GL_RGBA: return 4;
    case GL_RGB: return 3;
    case GL_LUMINANCE_ALPHA: return 2;
    case GL_LUMINANCE:
    case GL_ALPHA: return 1;
    default: return 0;
    }
}

} // namespace

size_t imageBytes(GLsizei width, GLsizei height, GLenum format, GLenum type, GLint alignment) {
    // Sizes are checked before the casts below, which would turn a negative width or height into a
    // huge size_t.
    if (type != GL_UNSIGNED_BYTE || width <= 0 || height <= 0 || alignment <= 0) return 0;
    const size_t row = static_cast<size_t>(width) * static_cast<size_t>(componentsOf(format));
    const size_t a = static_cast<size_t>(alignment);
    // Rounds the row up to a multiple of the alignment. Three RGB pixels take 9 bytes, so at
    // alignment 4 the stride is 12, and two rows need 12 + 9 = 21 bytes.
    const size_t stride = (row + a - 1) / a * a;
    // The last row needs no padding after it.
    return row == 0 ? 0 : stride * static_cast<size_t>(height - 1) + row;
}

void keepImage(TextureCopy &copy, GLint level, GLint internalFormat, GLsizei width, GLsizei height,
               GLenum format, GLenum type, const void *pixels, GLint unpackAlignment) {
    TextureImage &image = copy.levels[level];
    image.internalFormat = internalFormat;
    image.width = width, image.height = height;
    image.format = format, image.type = type;
    image.unpackAlignment = unpackAlignment;
    const size_t bytes = pixels ? imageBytes(width, height, format, type, unpackAlignment) : 0;
    // Also drops the bytes of an earlier image when the new one brings none.
    image.pixels.resize(bytes);
    if (bytes) std::memcpy(image.pixels.data(), pixels, bytes);
}

bool sameImage(const TextureCopy &copy, GLint level, GLint internalFormat, GLsizei width,
               GLsizei height, GLenum format, GLenum type, const void *pixels,
               GLint unpackAlignment) {
    const auto kept = copy.levels.find(level);
    if (kept == copy.levels.end() || !pixels) return false;
    const TextureImage &image = kept->second;
    const size_t bytes = imageBytes(width, height, format, type, unpackAlignment);
    // The length is compared before memcmp runs, which keeps it from reading past the kept pixels.
    return bytes && image.internalFormat == internalFormat && image.width == width &&
           image.height == height && image.format == format && image.type == type &&
           image.unpackAlignment == unpackAlignment && image.pixels.size() == bytes &&
           std::memcmp(image.pixels.data(), pixels, bytes) == 0;
}

} // namespace softgl
