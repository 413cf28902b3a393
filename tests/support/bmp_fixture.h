// Small BMP files written by the tests, byte by byte, including malformed ones.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Bgr {
    unsigned char b, g, r;
};

// A BMP as the program's pictures are laid out: 54-byte header, 24-bit pixels from byte 54.
// planes and bpp may be set to wrong values; pixels are written as given (no row padding).
std::string bmpBytes(int32_t width, int32_t height, const std::vector<Bgr> &pixels,
                     uint16_t planes = 1, uint16_t bpp = 24);
