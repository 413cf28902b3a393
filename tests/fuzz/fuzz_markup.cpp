// Fuzzes the markup text renderer in a real window: the first bytes choose the style setters,
// the rest is the text, escapes and all.
#include "app/window.h"
#include "text/font.h"
#include "text/markup.h"

#include <GL/glut.h>
#include <cstdint>
#include <cstdlib>
#include <string>

constexpr size_t STYLE_BYTES = 12;

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
    glutInit(argc, *argv);
    openWindow();
    if (loadFont("data/font.tga") != 1) abort(); // run from the repository root
    return 0;
}

static int signedPair(const uint8_t *bytes) {
    return static_cast<int16_t>(bytes[0] | bytes[1] << 8);
}

static float unit(uint8_t byte) { return byte / 255.0f; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size < STYLE_BYTES) return 0;
    const uint8_t flags = data[0];
    if (flags & 1) setTextSize(static_cast<int8_t>(data[1]));
    if (flags & 2) enableTextShadow();
    if (flags & 4) enableTextGradient();
    if (flags & 8) setTextBox(data[2], data[3] * 2, data[4] * 3, data[5]);
    if (flags & 16) setTextColour4f(unit(data[6]), unit(data[7]), unit(data[8]), unit(data[9]));
    if (flags & 32) setShadowColour3f(unit(data[7]), unit(data[8]), unit(data[9]));
    if (flags & 64) setGradientColour3f(unit(data[9]), unit(data[6]), unit(data[7]));
    const std::string text(reinterpret_cast<const char *>(data) + STYLE_BYTES, size - STYLE_BYTES);
    printText(signedPair(data + 8) % 700, signedPair(data + 10) % 500, "%s", text.c_str());
    // A frame's swap would let the driver's queued drawing go; without it, one rasterising thread
    // (LP_NUM_THREADS=1) keeps every input's glyphs and the process runs out of memory.
    glFinish();
    return 0;
}
