// F12: the frame on screen saved as a PNG file, read from the back buffer before the swap.
#include "frame/screenshot.h"

#include <GL/gl.h>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <png.h>
#include <vector>

namespace {

bool requested = false; // the frame being drawn is to be saved before its swap

constexpr int MAX_NAME_ATTEMPTS = 10000;

std::string requestedPath; // empty: the next free name in the working directory

// libpng reports errors by longjmp; the message is kept for the one line the user sees.
void onPngError(png_structp png, png_const_charp message) {
    auto *error = static_cast<std::string *>(png_get_error_ptr(png));
    if (error) *error = message;
    png_longjmp(png, 1);
}

bool encodePng(FILE *file, int width, int height, const unsigned char *rgbBottomUp,
               std::string *error) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, error, onPngError, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    // Rows top-down as PNG wants them, pointing into the bottom-up buffer.
    std::vector<png_bytep> rows(static_cast<size_t>(height));
    for (int row = 0; row < height; ++row)
        rows[static_cast<size_t>(row)] = const_cast<png_bytep>(
            rgbBottomUp + static_cast<size_t>(height - 1 - row) * static_cast<size_t>(width) * 3);
    bool written = false;
    if (info && setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, file);
        png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height),
                     8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                     PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        png_write_image(png, rows.data());
        png_write_end(png, nullptr);
        written = true;
    }
    png_destroy_write_struct(&png, info ? &info : nullptr);
    return written;
}

// The viewport's pixels from the buffer being drawn (the back buffer), rows bottom-up.
std::vector<unsigned char> readViewport(int *width, int *height) {
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    *width = viewport[2];
    *height = viewport[3];
    std::vector<unsigned char> pixels(static_cast<size_t>(*width) * static_cast<size_t>(*height) *
                                      3);
    // Tightly packed rows; the scene's pixel storage is put back afterwards.
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(viewport[0], viewport[1], *width, *height, GL_RGB, GL_UNSIGNED_BYTE,
                 pixels.data());
    glPopClientAttrib();
    return pixels;
}

} // namespace

void requestScreenshot(const char *path) {
    requestedPath = path ? path : "";
    requested = true;
}

bool writePng(const char *path, int width, int height, const unsigned char *rgbBottomUp,
              bool exclusive, std::string *error) {
    // "x": the file is created here or not at all, so an existing one is never replaced.
    FILE *file = fopen(path, exclusive ? "wbx" : "wb");
    if (!file) return false;
    const bool encoded = encodePng(file, width, height, rgbBottomUp, error);
    const bool closed = fclose(file) == 0;
    if (!encoded || !closed) {
        const int cause = errno;
        remove(path);
        errno = cause;
        return false;
    }
    return true;
}

bool screenshotRequested() { return requested; }

bool saveRequestedScreenshot() {
    requested = false;
    int width = 0, height = 0;
    const std::vector<unsigned char> pixels = readViewport(&width, &height);
    const std::time_t now = std::time(nullptr);
    const bool named = requestedPath.empty();
    std::string error;
    std::string path = named ? screenshotName(now, 1) : requestedPath;
    bool saved = false;
    for (int attempt = 2;; ++attempt) {
        errno = 0;
        saved = writePng(path.c_str(), width, height, pixels.data(), named, &error);
        if (saved || !named || errno != EEXIST || attempt > MAX_NAME_ATTEMPTS) break;
        path = screenshotName(now, attempt);
    }
    if (saved) {
        printf("saved %s\n", path.c_str());
        fflush(stdout);
    } else {
        fprintf(stderr, "super-vorandel: cannot save the screenshot %s: %s\n", path.c_str(),
                error.empty() ? strerror(errno) : error.c_str());
    }
    return saved;
}
