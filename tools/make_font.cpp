// Makes the font picture: DejaVu Sans Mono Bold rendered by FreeType into a 16 x 16 grid of glyphs.
//
//   make-font [font.ttf [picture.tga]]
//
// Glyph k is character k (Latin-1 above 127), glyph 0 in the top-left cell. The picture is an
// uncompressed grey-scale TGA of 8-bit coverage, bottom row first; control characters stay
// blank. The same font file always gives the same picture.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdio>
#include <vector>

constexpr const char *DEFAULT_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf";
constexpr const char *DEFAULT_PICTURE = "data/font.tga";

constexpr int GRID = 16;
constexpr int CELL = 16; // pixels on a side of a glyph's cell
constexpr int SIDE = GRID * CELL;
// The text overlay draws every glyph as a square, so the narrow monospace glyphs are scaled
// about twice as wide as tall to fill their cells, and drawn bold so that thin strokes do not
// leave them looking sparse. A glyph too wide for its cell at EM_WIDTH (w, W, M, # and the
// like) is rendered at the widest size down to MIN_EM_WIDTH that fits, so none is cut.
constexpr int EM_WIDTH = 26;
constexpr int MIN_EM_WIDTH = 18;
constexpr int EM_HEIGHT = 12;
// Every cell keeps a blank border, so that linear filtering at a glyph's edge never picks up
// the ink of its neighbour; inside it, the deepest descenders take three rows under the
// baseline, and the accents over capitals just fit.
constexpr int BORDER = 1;
constexpr int DESCENT = 3;

constexpr int TGA_HEADER_SIZE = 18;
constexpr unsigned char TGA_GREY_SCALE = 3;

// Rows top-down while the picture is built.
using Picture = std::vector<unsigned char>;

namespace {

bool isControl(int code) { return code < 32 || (code >= 127 && code < 160); }

// Where the rendered glyph's left edge goes in its cell: centred on its advance.
int glyphLeft(const FT_GlyphSlot slot) {
    return (CELL - static_cast<int>(slot->advance.x >> 6)) / 2 + slot->bitmap_left;
}

// Whether every inked column of the rendered glyph falls inside the cell's border.
bool fitsAcross(const FT_GlyphSlot slot) {
    const FT_Bitmap &bitmap = slot->bitmap;
    const int left = glyphLeft(slot);
    for (int by = 0; by < static_cast<int>(bitmap.rows); ++by)
        for (int bx = 0; bx < static_cast<int>(bitmap.width); ++bx) {
            const int x = left + bx;
            if (bitmap.buffer[by * bitmap.pitch + bx] != 0 && (x < BORDER || x >= CELL - BORDER))
                return false;
        }
    return true;
}

// Renders the glyph at the widest size from EM_WIDTH down that fits its cell.
bool renderFitting(FT_Face face, FT_UInt index) {
    for (int width = EM_WIDTH; width >= MIN_EM_WIDTH; --width) {
        if (FT_Set_Pixel_Sizes(face, width, EM_HEIGHT) != 0 ||
            FT_Load_Glyph(face, index, FT_LOAD_RENDER) != 0)
            return false;
        if (fitsAcross(face->glyph)) return true;
    }
    return true; // the narrowest try, cut at the border
}

// Copies the rendered glyph into its cell, centred on its advance and kept inside the border.
void placeGlyph(const FT_GlyphSlot slot, int code, Picture &picture) {
    const FT_Bitmap &bitmap = slot->bitmap;
    const int cellLeft = (code % GRID) * CELL;
    const int cellTop = (code / GRID) * CELL;
    const int left = glyphLeft(slot);
    const int baselineRow = CELL - 1 - BORDER - DESCENT; // counted from the cell's top
    const int top = baselineRow - slot->bitmap_top + 1;
    for (int by = 0; by < static_cast<int>(bitmap.rows); ++by) {
        const int y = top + by;
        if (y < BORDER || y >= CELL - BORDER) continue;
        for (int bx = 0; bx < static_cast<int>(bitmap.width); ++bx) {
            const int x = left + bx;
            if (x < BORDER || x >= CELL - BORDER) continue;
            picture[(cellTop + y) * SIDE + cellLeft + x] = bitmap.buffer[by * bitmap.pitch + bx];
        }
    }
}

bool renderGlyphs(const char *fontPath, Picture &picture) {
    FT_Library library;
    FT_Face face;
    if (FT_Init_FreeType(&library) != 0) return false;
    if (FT_New_Face(library, fontPath, 0, &face) != 0 ||
        FT_Set_Pixel_Sizes(face, EM_WIDTH, EM_HEIGHT) != 0) {
        fprintf(stderr, "make-font: cannot use the font %s\n", fontPath);
        FT_Done_FreeType(library);
        return false;
    }
    for (int code = 0; code < GRID * GRID; ++code) {
        if (isControl(code)) continue;
        // The face's Unicode map agrees with Latin-1 over its first 256 codes.
        const FT_UInt index = FT_Get_Char_Index(face, code);
        if (index == 0 || !renderFitting(face, index)) continue;
        placeGlyph(face->glyph, code, picture);
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    return true;
}

bool writePicture(const char *path, const Picture &picture) {
    unsigned char header[TGA_HEADER_SIZE] = {0};
    header[2] = TGA_GREY_SCALE;
    header[12] = SIDE & 0xff, header[13] = SIDE >> 8;
    header[14] = SIDE & 0xff, header[15] = SIDE >> 8;
    header[16] = 8; // bits per pixel; descriptor 0: lower-left origin
    FILE *file = fopen(path, "wb");
    if (!file) return false;
    bool written = fwrite(header, 1, TGA_HEADER_SIZE, file) == TGA_HEADER_SIZE;
    for (int row = SIDE - 1; row >= 0; --row)
        written = written && fwrite(&picture[row * SIDE], 1, SIDE, file) == SIDE;
    return fclose(file) == 0 && written;
}

} // namespace

int main(int argc, char **argv) {
    const char *fontPath = argc > 1 ? argv[1] : DEFAULT_FONT;
    const char *picturePath = argc > 2 ? argv[2] : DEFAULT_PICTURE;
    Picture picture(SIDE * SIDE, 0);
    if (!renderGlyphs(fontPath, picture)) return 1;
    if (!writePicture(picturePath, picture)) {
        fprintf(stderr, "make-font: cannot write %s\n", picturePath);
        return 1;
    }
    printf("make-font: %s (%d x %d, %d x %d glyphs)\n", picturePath, SIDE, SIDE, GRID, GRID);
    return 0;
}
