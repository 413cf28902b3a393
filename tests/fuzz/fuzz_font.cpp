// Fuzzes the font reader in a real window: the input's first two bytes set the glyph grid,
// the rest is the TGA file.
#include "app/window.h"
#include "text/font.h"

#include <GL/glut.h>
#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>

static std::string fontPath;
static GLuint texture;

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
    glutInit(argc, *argv);
    openWindow();
    glGenTextures(1, &texture);
    fontPath = "/tmp/fuzz-font-" + std::to_string(getpid()) + ".tga";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size < 2) return 0;
    FILE *file = fopen(fontPath.c_str(), "wb");
    if (!file) return 0;
    fwrite(data + 2, 1, size - 2, file);
    fclose(file);

    loadFontImage(fontPath.c_str(), texture);
    // Gone between inputs, so a run that ends leaves nothing behind.
    remove(fontPath.c_str());
    // Counts the loaders would refuse must still leave a sane table behind.
    buildGlyphTable(static_cast<int8_t>(data[0]), static_cast<int8_t>(data[1]));
    return 0;
}
