/*
 * Decodes a PNG into tightly packed 8-bit RGB with libpng's simplified API: the header read gives
 * the size, and the format set next determines the buffer's length.
 */
#include "support/png_file.h"

#include <png.h>

Png readPng(const std::string &path) {
    Png png;
    png_image image = {};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return png;
    image.format = PNG_FORMAT_RGB;
    png.width = static_cast<int>(image.width);
    png.height = static_cast<int>(image.height);
    png.rgb.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, png.rgb.data(), 0, nullptr)) png = Png();
    return png;
}
