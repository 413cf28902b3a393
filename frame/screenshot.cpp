// F12 on the desktop: the frame on screen saved as a PNG file with libpng, read from the back
// buffer before the swap.
#include "frame/screenshot.h"

#include "frame/picture_file.h"
#include "nav/view.h"
#include "text/language.h"
#include "text/messages.h"

#include <GL/gl.h>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <png.h>
#include <vector>

namespace {

constexpr int MAX_NAME_ATTEMPTS = 10000;

// libpng reports errors by longjmp; the message is kept for the one line the user sees.
void onPngError(png_structp png, png_const_charp message) {
    auto *error = static_cast<std::string *>(png_get_error_ptr(png));
    if (error) *error = message;
    png_longjmp(png, 1);
}

bool encodePng(FILE *file, int width, int height, const unsigned char *rgbBottomUp,
               std::string *error, const char *view) {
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
        png_text text = {};
        if (view) {
            // Before the pixels, so a reader finds it without decoding them.
            text.compression = PNG_TEXT_COMPRESSION_NONE;
            text.key = const_cast<png_charp>(SCREENSHOT_VIEW_KEYWORD);
            text.text = const_cast<png_charp>(view);
            png_set_text(png, info, &text, 1);
        }
        png_write_info(png, info);
        png_write_image(png, rows.data());
        png_write_end(png, nullptr);
        written = true;
    }
    png_destroy_write_struct(&png, info ? &info : nullptr);
    return written;
}

// Chunks before the pixels are all a view needs; a text longer than this is no view, and more
// chunks than this of one kind are no picture of ours.
constexpr size_t MOST_CHUNK_BYTES = 64 * 1024;
constexpr png_uint_32 MOST_CHUNKS_KEPT = 64;

// A reader's warnings (a bad checksum in a chunk it skips) are not the one line a bad file gets.
void ignorePngWarning(png_structp, png_const_charp) {}
constexpr size_t PNG_SIGNATURE_BYTES = 8;

// Reads the chunks before the pixels of an open PNG file; the view's text when one is there.
bool readViewChunk(FILE *file, std::string *view, std::string *why) {
    png_structp png =
        png_create_read_struct(PNG_LIBPNG_VER_STRING, why, onPngError, ignorePngWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    bool found = false;
    if (info && setjmp(png_jmpbuf(png)) == 0) {
        // Sizes capped before libpng allocates anything for a chunk.
        png_set_chunk_malloc_max(png, MOST_CHUNK_BYTES);
        png_set_chunk_cache_max(png, MOST_CHUNKS_KEPT);
        png_init_io(png, file);
        png_set_sig_bytes(png, PNG_SIGNATURE_BYTES);
        png_read_info(png, info);
        png_textp texts = nullptr;
        const int count = png_get_text(png, info, &texts, nullptr);
        for (int i = 0; i < count && !found; ++i)
            if (strcmp(texts[i].key, SCREENSHOT_VIEW_KEYWORD) == 0) {
                *view = texts[i].text ? texts[i].text : "";
                found = true;
            }
        if (!found) *why = "no view in it (F12's pictures carry one)";
    }
    png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    return found;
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

bool writePng(const char *path, int width, int height, const unsigned char *rgbBottomUp,
              bool exclusive, std::string *error, const char *view) {
    FILE *file = openPictureFile(path, exclusive);
    if (!file) return false;
    const bool encoded = encodePng(file, width, height, rgbBottomUp, error, view);
    const bool closed = fclose(file) == 0;
    if (!encoded || !closed) {
        const int cause = errno;
        remove(path);
        errno = cause;
        return false;
    }
    return true;
}

bool readPngView(const char *path, std::string *view, std::string *why) {
    FILE *file = fopen(path, "rb");
    if (!file) {
        *why = std::string("cannot read ") + path + ": " + strerror(errno);
        return false;
    }
    unsigned char signature[PNG_SIGNATURE_BYTES];
    const bool isPng = fread(signature, 1, sizeof signature, file) == sizeof signature &&
                       png_sig_cmp(signature, 0, sizeof signature) == 0;
    std::string reason;
    const bool found = isPng && readViewChunk(file, view, &reason);
    fclose(file);
    if (!isPng)
        *why = std::string(path) + " is not a PNG picture";
    else if (!found)
        *why = std::string(path) + ": " + reason;
    return found;
}

bool writeScreenshot(const std::string &requestedPath) {
    int width = 0, height = 0;
    const std::vector<unsigned char> pixels = readViewport(&width, &height);
    const std::time_t now = std::time(nullptr);
    const bool named = requestedPath.empty();
    std::string error;
    std::string path = named ? screenshotName(now, 1) : requestedPath;
    const std::string view = viewText(camera);
    bool saved = false;
    for (int attempt = 2;; ++attempt) {
        errno = 0;
        saved = writePng(path.c_str(), width, height, pixels.data(), named, &error, view.c_str());
        if (saved || !named || errno != EEXIST || attempt > MAX_NAME_ATTEMPTS) break;
        path = screenshotName(now, attempt);
    }
    if (saved) {
        printf(_("saved %s\n"), path.c_str());
        fflush(stdout);
    } else {
        sayMessage(formatText(_("cannot save the screenshot %s"), path.c_str()),
                   error.empty() ? strerror(errno) : error);
    }
    return saved;
}
