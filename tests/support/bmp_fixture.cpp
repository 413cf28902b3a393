// Small BMP files written by the tests, byte by byte, including malformed ones.
#include "support/bmp_fixture.h"

// Writes the low size bytes of value, least significant first: 54 in four bytes becomes 36 00 00
// 00 in hex. size may be at most 4, since shifting a 32-bit value further is undefined.
static void putLittleEndian(std::string &bytes, uint32_t value, int size) {
    for (int i = 0; i < size; ++i)
        bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

std::string bmpBytes(int32_t width, int32_t height, const std::vector<Bgr> &pixels, uint16_t planes,
                     uint16_t bpp) {
    std::string bytes = "BM";
    const uint32_t pixelBytes = static_cast<uint32_t>(pixels.size() * 3);
    // File size: one pixel gives 54 + 3 = 57.
    putLittleEndian(bytes, 54 + pixelBytes, 4);
    putLittleEndian(bytes, 0, 4);
    putLittleEndian(bytes, 54, 4);
    putLittleEndian(bytes, 40, 4);
    putLittleEndian(bytes, static_cast<uint32_t>(width), 4);
    // The cast keeps a negative height's bit pattern, which BMP readers take as rows stored
    // top-down.
    putLittleEndian(bytes, static_cast<uint32_t>(height), 4);
    putLittleEndian(bytes, planes, 2);
    putLittleEndian(bytes, bpp, 2);
    putLittleEndian(bytes, 0, 4); // compression
    // Counted from the pixels given, so it can disagree with width and height.
    putLittleEndian(bytes, pixelBytes, 4);
    putLittleEndian(bytes, 2835, 4);
    putLittleEndian(bytes, 2835, 4);
    putLittleEndian(bytes, 0, 4);
    putLittleEndian(bytes, 0, 4);
    for (const Bgr &pixel : pixels) {
        bytes.push_back(static_cast<char>(pixel.b));
        bytes.push_back(static_cast<char>(pixel.g));
        bytes.push_back(static_cast<char>(pixel.r));
    }
    return bytes;
}
