// BMP reader: an uncompressed 24-bit picture into RGBA pixels with colour-key alpha.
#pragma once

#include <cstdint>

// Pixels are width x height x 4 bytes RGBA, first row = bottom row of the picture.
struct Image {
    int32_t width;
    int32_t height;
    unsigned char *pixels;
};

// Both return 1 when the record holds the picture, 0 after printing why it does not.
// Only the low byte of the threshold counts; a pixel whose three channels are all at or
// below it becomes transparent.
int loadBmp(const char *path, Image *image, int threshold);
int loadBmpTranslucent(const char *path, Image *image, int threshold);
