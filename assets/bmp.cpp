// BMP reader: an uncompressed 24-bit picture into RGBA pixels with colour-key alpha.
#include "assets/bmp.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr long BMP_SIZE_OFFSET = 18;
constexpr long BMP_PIXELS_SKIP = 24; // compression .. colour counts, up to byte 54
constexpr unsigned char KEPT_ALPHA_OPAQUE = 255;
constexpr unsigned char KEPT_ALPHA_TRANSLUCENT = 160;
// The largest picture a texture here can hold (16384 x 16384); larger ones are refused as
// allocation failures before anything is allocated.
constexpr uint64_t MAX_RGBA_BYTES = UINT64_C(1) << 30;

bool readLittleEndian(FILE *file, int byteCount, uint32_t *value) {
    unsigned char bytes[4] = {0, 0, 0, 0};
    if (fread(bytes, 1, byteCount, file) != static_cast<size_t>(byteCount)) return false;
    *value =
        bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (static_cast<uint32_t>(bytes[3]) << 24);
    return true;
}

int failAllocation(Image *image) {
    printf("Error allocating memory for color-corrected image data");
    image->pixels = nullptr;
    return 0;
}

// The header fields after the size offset, in file order: each is read, then checked against
// the value it must have (when it has one) or stored in the record.
struct HeaderField {
    int bytes;
    const char *readError; // printf format, given the path
    uint32_t required;     // 0: any value, stored in the record
    const char *mismatch;  // printf format, given the path and the value read
    int32_t Image::*store;
};

const HeaderField HEADER_FIELDS[] = {
    {4, "Error reading width from %s.\n", 0, nullptr, &Image::width},
    {4, "Error reading height from %s.\n", 0, nullptr, &Image::height},
    {2, "Error reading planes from %s.\n", 1, "Planes from %s is not 1: %u\n", nullptr},
    {2, "Error reading bpp from %s.\n", 24, "Bpp from %s is not 24: %u\n", nullptr},
};

// Reads the header fields in file order; 0 (after the message) on the first that fails.
int readHeader(FILE *file, const char *path, Image *image) {
    fseek(file, BMP_SIZE_OFFSET, SEEK_CUR);
    for (const HeaderField &field : HEADER_FIELDS) {
        uint32_t value = 0;
        if (!readLittleEndian(file, field.bytes, &value)) {
            printf(field.readError, path);
            return 0;
        }
        if (field.store) {
            image->*field.store = static_cast<int32_t>(value);
        } else if (value != field.required) {
            printf(field.mismatch, path, value);
            return 0;
        }
    }
    fseek(file, BMP_PIXELS_SKIP, SEEK_CUR);
    return 1;
}

// RGB (stored blue first) to RGBA, in place: the colours sit in the last three quarters of the
// block, and each pixel's four bytes end before the next pixel's three begin, so the pixels
// spread forward without a second block. A pixel is kept when any channel is above the key.
void keyPixels(unsigned char *block, uint64_t pixelCount, unsigned char key,
               unsigned char keptAlpha) {
    const unsigned char *bgr = block + pixelCount;
    for (uint64_t i = 0; i < pixelCount; ++i) {
        const unsigned char red = bgr[3 * i + 2], green = bgr[3 * i + 1], blue = bgr[3 * i];
        block[4 * i] = red;
        block[4 * i + 1] = green;
        block[4 * i + 2] = blue;
        block[4 * i + 3] = (red > key || green > key || blue > key) ? keptAlpha : 0;
    }
}

int readPixels(FILE *file, const char *path, Image *image, unsigned char key,
               unsigned char keptAlpha) {
    // A negative size (a top-down file) can never be allocated; 64 bits keep the product exact.
    if (image->width < 0 || image->height < 0) return failAllocation(image);
    const uint64_t pixelCount =
        static_cast<uint64_t>(image->width) * static_cast<uint64_t>(image->height);
    if (pixelCount * 4 > MAX_RGBA_BYTES) return failAllocation(image);
    const uint64_t rgbSize = pixelCount * 3;

    unsigned char *rgba = static_cast<unsigned char *>(malloc(pixelCount ? pixelCount * 4 : 1));
    if (!rgba) return failAllocation(image);
    // An empty block counts as a failed read, like a short one.
    if (rgbSize == 0 || fread(rgba + pixelCount, rgbSize, 1, file) != 1) {
        free(rgba);
        image->pixels = nullptr;
        printf("Error reading image data from %s.\n", path);
        return 0;
    }
    keyPixels(rgba, pixelCount, key, keptAlpha);
    image->pixels = rgba;
    return 1;
}

int readBmp(const char *path, Image *image, int threshold, unsigned char keptAlpha) {
    FILE *file = fopen(path, "rb");
    if (!file) {
        printf("File Not Found : %s\n", path);
        return 0;
    }
    const unsigned char key = static_cast<unsigned char>(threshold & 0xff);
    const int loaded =
        readHeader(file, path, image) && readPixels(file, path, image, key, keptAlpha);
    fclose(file);
    return loaded;
}

} // namespace

int loadBmp(const char *path, Image *image, int threshold) {
    return readBmp(path, image, threshold, KEPT_ALPHA_OPAQUE);
}

int loadBmpTranslucent(const char *path, Image *image, int threshold) {
    return readBmp(path, image, threshold, KEPT_ALPHA_TRANSLUCENT);
}
