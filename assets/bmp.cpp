// BMP reader: an uncompressed 24-bit picture into RGBA pixels with colour-key alpha.
#include "assets/bmp.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

constexpr long BMP_SIZE_OFFSET = 18;
constexpr long BMP_PIXELS_SKIP = 24; // compression .. colour counts, up to byte 54
constexpr unsigned char KEPT_ALPHA_OPAQUE = 255;
constexpr unsigned char KEPT_ALPHA_TRANSLUCENT = 160;
// The largest picture a texture here can hold (16384 x 16384); larger ones are refused as
// allocation failures before anything is allocated.
constexpr uint64_t MAX_RGBA_BYTES = UINT64_C(1) << 30;

static bool readLittleEndian(FILE *file, int byteCount, uint32_t *value) {
    unsigned char bytes[4] = {0, 0, 0, 0};
    if (fread(bytes, 1, byteCount, file) != static_cast<size_t>(byteCount)) return false;
    *value =
        bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (static_cast<uint32_t>(bytes[3]) << 24);
    return true;
}

static int failAllocation(Image *image) {
    printf("Error allocating memory for color-corrected image data");
    image->pixels = nullptr;
    return 0;
}

// Reads the header fields in file order; 0 (after the message) on the first that fails.
static int readHeader(FILE *file, const char *path, Image *image) {
    uint32_t value = 0;
    fseek(file, BMP_SIZE_OFFSET, SEEK_CUR);
    if (!readLittleEndian(file, 4, &value)) {
        printf("Error reading width from %s.\n", path);
        return 0;
    }
    image->width = static_cast<int32_t>(value);
    if (!readLittleEndian(file, 4, &value)) {
        printf("Error reading height from %s.\n", path);
        return 0;
    }
    image->height = static_cast<int32_t>(value);
    if (!readLittleEndian(file, 2, &value)) {
        printf("Error reading planes from %s.\n", path);
        return 0;
    }
    if (value != 1) {
        printf("Planes from %s is not 1: %u\n", path, value);
        return 0;
    }
    if (!readLittleEndian(file, 2, &value)) {
        printf("Error reading bpp from %s.\n", path);
        return 0;
    }
    if (value != 24) {
        printf("Bpp from %s is not 24: %u\n", path, value);
        return 0;
    }
    fseek(file, BMP_PIXELS_SKIP, SEEK_CUR);
    return 1;
}

// RGB (stored blue first) to RGBA: a pixel is kept when any channel is above the key.
static void keyPixels(const unsigned char *bgr, unsigned char *rgba, uint64_t pixelCount,
                      unsigned char key, unsigned char keptAlpha) {
    for (uint64_t i = 0; i < pixelCount; ++i) {
        const unsigned char red = bgr[3 * i + 2], green = bgr[3 * i + 1], blue = bgr[3 * i];
        rgba[4 * i] = red;
        rgba[4 * i + 1] = green;
        rgba[4 * i + 2] = blue;
        rgba[4 * i + 3] = (red > key || green > key || blue > key) ? keptAlpha : 0;
    }
}

static int readPixels(FILE *file, const char *path, Image *image, unsigned char key,
                      unsigned char keptAlpha) {
    // A negative size (a top-down file) can never be allocated; 64 bits keep the product exact.
    if (image->width < 0 || image->height < 0) return failAllocation(image);
    const uint64_t pixelCount =
        static_cast<uint64_t>(image->width) * static_cast<uint64_t>(image->height);
    if (pixelCount * 4 > MAX_RGBA_BYTES) return failAllocation(image);
    const uint64_t rgbSize = pixelCount * 3;

    unsigned char *rgb = static_cast<unsigned char *>(malloc(rgbSize ? rgbSize : 1));
    if (!rgb) return failAllocation(image);
    // An empty block counts as a failed read, like a short one.
    if (rgbSize == 0 || fread(rgb, rgbSize, 1, file) != 1) {
        free(rgb);
        image->pixels = nullptr;
        printf("Error reading image data from %s.\n", path);
        return 0;
    }
    unsigned char *rgba = static_cast<unsigned char *>(malloc(pixelCount * 4));
    if (!rgba) {
        free(rgb);
        return failAllocation(image);
    }
    keyPixels(rgb, rgba, pixelCount, key, keptAlpha);
    free(rgb);
    image->pixels = rgba;
    return 1;
}

static int readBmp(const char *path, Image *image, int threshold, unsigned char keptAlpha) {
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

int loadBmp(const char *path, Image *image, int threshold) {
    return readBmp(path, image, threshold, KEPT_ALPHA_OPAQUE);
}

int loadBmpTranslucent(const char *path, Image *image, int threshold) {
    return readBmp(path, image, threshold, KEPT_ALPHA_TRANSLUCENT);
}
