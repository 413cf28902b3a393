// Font texture: the TGA font picture and where each of its 256 glyph cells lies.
#pragma once

#include <GL/gl.h>
#include <cstdio>

constexpr int GLYPH_COUNT = 256;
constexpr int DEFAULT_GLYPH_GRID = 16; // rows and columns of the usual font picture

// Results of loadFontImage (1 means the texture holds the picture).
constexpr int FONT_ERR_OPEN = -13;   // the file cannot be opened
constexpr int FONT_ERR_TYPE = -14;   // colour-mapped, not uncompressed, or shorter than a header
constexpr int FONT_ERR_SIZE = -15;   // width or height not a power of two from 2 to 512
constexpr int FONT_ERR_DEPTH = -16;  // pixel depth not 8, 24 or 32
constexpr int FONT_ERR_PIXELS = -17; // no memory for the pixels, or fewer pixels than announced

// Texture coordinate of the lower-left corner of a glyph's cell.
struct GlyphCorner {
    float u, v;
};

extern GLenum fontPixelFormat; // GL_ALPHA, GL_RGB or GL_RGBA: the last picture read

// The font as the last load left it: its texture (0 before any) and its grid of glyph cells.
GLuint fontTexture();
int glyphRows();
int glyphColumns();
float glyphStepU(); // width of one cell in texture coordinates
float glyphStepV(); // height of one cell in texture coordinates
// GLYPH_COUNT corners, glyph k's at index k.
const GlyphCorner *glyphTable();

// Both need a current GL context and return loadFontImage's result; loadFontGrid returns 0 and
// does nothing when the counts are not both positive with a product of 256.
int loadFont(const char *path);
int loadFontGrid(const char *path, int rows, int columns);
int loadFontImage(const char *path, GLuint texture);

bool isFontDimension(int n);
// Reads pixelCount pixels of depth bits from the file's position, red first; the caller frees
// the buffer. No buffer after a failed allocation or a short read.
unsigned char *readFontPixels(FILE *file, int pixelCount, int depth);
// Takes the grid's counts and fills the steps and the table from them; counts that are no grid
// of 256 (zero, negative) still leave the table whole.
void buildGlyphTable(int rows, int columns);
