// Font texture: the TGA font picture and where each of its 256 glyph cells lies.
#include "text/font.h"

#include <cstdlib>
#include <utility>

GLenum fontPixelFormat = 0;

namespace {

// The font's texture and the grid of its cells (see the accessors in the header).
struct FontState {
    GLuint texture;                 // the last font picture's texture; 0 before any load
    int rowCount, columnCount;      // the grid of glyph cells in the picture
    float stepU, stepV;             // one cell's size in texture coordinates; 0 until computed
    GlyphCorner table[GLYPH_COUNT]; // each glyph's lower-left corner in the texture
};
FontState font = {0, DEFAULT_GLYPH_GRID, DEFAULT_GLYPH_GRID, 0.0f, 0.0f, {}};

constexpr size_t TGA_HEADER_SIZE = 18; // the pixels always follow it: files carry no image ID
constexpr int TGA_TRUE_COLOUR = 2;
constexpr int TGA_GREY_SCALE = 3;
constexpr int MAX_FONT_DIMENSION = 512;

// How each supported depth is stored in the file and handed to OpenGL.
struct PixelLayout {
    int depth;
    int bytes;
    GLenum format;
};

const PixelLayout PIXEL_LAYOUTS[] = {
    {8, 1, GL_ALPHA}, // the byte is the glyph's coverage
    {24, 3, GL_RGB},
    {32, 4, GL_RGBA},
};

const PixelLayout *layoutOf(int depth) {
    for (const PixelLayout &layout : PIXEL_LAYOUTS)
        if (layout.depth == depth) return &layout;
    return nullptr;
}

} // namespace

bool isFontDimension(int n) {
    for (int dimension = 2; dimension <= MAX_FONT_DIMENSION; dimension *= 2)
        if (n == dimension) return true;
    return false;
}

unsigned char *readFontPixels(FILE *file, int pixelCount, int depth) {
    const PixelLayout *layout = layoutOf(depth);
    if (!layout || pixelCount <= 0) return nullptr;
    const size_t size = static_cast<size_t>(pixelCount) * layout->bytes;
    unsigned char *pixels = static_cast<unsigned char *>(malloc(size));
    if (!pixels) return nullptr;
    if (fread(pixels, 1, size, file) != size) {
        free(pixels);
        return nullptr;
    }
    // The file stores colour pixels blue first; OpenGL takes them red first.
    if (layout->bytes >= 3)
        for (size_t i = 0; i < size; i += layout->bytes)
            std::swap(pixels[i], pixels[i + 2]);
    fontPixelFormat = layout->format;
    return pixels;
}

namespace {

// 1 when the header describes a picture this loader takes, else the loader's error code.
int readFontHeader(FILE *file, int *width, int *height, int *depth) {
    unsigned char header[TGA_HEADER_SIZE];
    // A file too short for a header is no picture of a type we take.
    if (fread(header, 1, TGA_HEADER_SIZE, file) != TGA_HEADER_SIZE) return FONT_ERR_TYPE;
    if (header[1] != 0) return FONT_ERR_TYPE;
    if (header[2] != TGA_TRUE_COLOUR && header[2] != TGA_GREY_SCALE) return FONT_ERR_TYPE;
    *width = header[12] + 256 * header[13];
    *height = header[14] + 256 * header[15];
    if (!isFontDimension(*width) || !isFontDimension(*height)) return FONT_ERR_SIZE;
    *depth = header[16];
    if (!layoutOf(*depth)) return FONT_ERR_DEPTH;
    return 1;
}

void uploadFontTexture(GLuint texture, int width, int height, GLenum format,
                       const unsigned char *pixels) {
    glBindTexture(GL_TEXTURE_2D, texture);
    // Rows of one- and three-byte pixels are packed with no padding.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    // Glyphs take their colour from the vertices and their coverage from the picture.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glTexImage2D(GL_TEXTURE_2D, 0, format, width, height, 0, format, GL_UNSIGNED_BYTE, pixels);
}

} // namespace

int loadFontImage(const char *path, GLuint texture) {
    FILE *file = fopen(path, "rb");
    if (!file) return FONT_ERR_OPEN;
    int width = 0, height = 0, depth = 0;
    const int header = readFontHeader(file, &width, &height, &depth);
    unsigned char *pixels = header == 1 ? readFontPixels(file, width * height, depth) : nullptr;
    fclose(file);
    if (header != 1) return header;
    if (!pixels) return FONT_ERR_PIXELS;
    uploadFontTexture(texture, width, height, layoutOf(depth)->format, pixels);
    free(pixels);
    return 1;
}

void buildGlyphTable(int rows, int columns) {
    font.rowCount = rows;
    font.columnCount = columns;
    font.stepU = static_cast<float>(1.0 / font.columnCount);
    font.stepV = static_cast<float>(1.0 / font.rowCount);
    // Rows run from the top of the texture down, so glyph 0 is the top-left cell. The loops also
    // count rows and columns: counts set by hand to something other than a grid of 256 (a zero or
    // negative count makes a step that never reaches the edge) still end, within the table.
    int i = 0;
    float v = 1.0f - font.stepV;
    for (int row = 0; row < font.rowCount && v >= 0.0f && i < GLYPH_COUNT; ++row, v -= font.stepV) {
        float u = 0.0f;
        for (int column = 0; column < font.columnCount && u <= 1.0f - font.stepU && i < GLYPH_COUNT;
             ++column, u += font.stepU)
            font.table[i++] = {u, v};
    }
}

int loadFontGrid(const char *path, int rows, int columns) {
    // Two negative counts also multiply to 256; only positive ones make a grid.
    if (rows <= 0 || columns <= 0 || static_cast<long long>(rows) * columns != GLYPH_COUNT)
        return 0;
    glGenTextures(1, &font.texture);
    buildGlyphTable(rows, columns);
    return loadFontImage(path, font.texture);
}

int loadFont(const char *path) {
    return loadFontGrid(path, DEFAULT_GLYPH_GRID, DEFAULT_GLYPH_GRID);
}

GLuint fontTexture() { return font.texture; }

int glyphRows() { return font.rowCount; }

int glyphColumns() { return font.columnCount; }

float glyphStepU() { return font.stepU; }

float glyphStepV() { return font.stepV; }

const GlyphCorner *glyphTable() { return font.table; }
