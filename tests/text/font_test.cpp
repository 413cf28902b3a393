// The font loader over small TGA files written here, the glyph grid, and the shipped font.
#include "text/font.h"

#include "support/gl_test.h"
#include "support/process.h"

#include <dirent.h>
#include <set>
#include <string>
#include <vector>

namespace {

// An 18-byte TGA header with no image ID, then the pixel block as given.
std::string tgaBytes(int imageType, int width, int height, int depth, const std::string &pixels,
                     int colourMapType = 0) {
    // The bytes not set below stay zero; a zero first byte means no image ID, so the pixels begin
    // right at byte 18.
    std::string bytes(18, '\0');
    bytes[1] = static_cast<char>(colourMapType);
    bytes[2] = static_cast<char>(imageType);
    // Sizes are stored low byte first: 1024 becomes 0 and 4, 512 becomes 0 and 2.
    bytes[12] = static_cast<char>(width & 0xff), bytes[13] = static_cast<char>(width >> 8);
    bytes[14] = static_cast<char>(height & 0xff), bytes[15] = static_cast<char>(height >> 8);
    bytes[16] = static_cast<char>(depth);
    return bytes + pixels;
}

// Bytes 1, 2, 3, ... so that every byte of a block is told apart.
std::string counting(size_t count) {
    std::string bytes(count, '\0');
    // The count wraps at a byte, so index 255 holds 0 and index 256 holds 1 again.
    for (size_t i = 0; i < count; ++i)
        bytes[i] = static_cast<char>(i + 1);
    return bytes;
}

// The same block with the first and third byte of every pixel exchanged.
std::string redFirst(std::string bytes, int pixelBytes) {
    // TGA stores blue first and the GL formats used here store red first. With 3 bytes per pixel 1
    // 2 3 4 5 6 becomes 3 2 1 6 5 4; with 4 bytes the alpha stays in place.
    for (size_t i = 0; i + 2 < bytes.size(); i += pixelBytes)
        std::swap(bytes[i], bytes[i + 2]);
    return bytes;
}

// The total also takes in the entries for the directory itself, its parent and the descriptor
// opendir uses. That surplus is the same in each call, so only the difference between two calls
// means something.
int openFileCount() {
    int count = 0;
    DIR *dir = opendir("/proc/self/fd");
    while (readdir(dir))
        ++count;
    closedir(dir);
    return count;
}

std::string writeFont(const std::string &bytes) {
    const std::string path = makeTempDir() + "/font.tga";
    writeFile(path, bytes);
    return path;
}

// One file and what loading it must give. A result of 1 means success; otherwise it is one of the
// FONT_ERR codes and the texture fields are not looked at.
struct LoadCase {
    const char *name;
    bool exists;
    std::string bytes;
    int result;
    GLenum format;      // of the texture when it loads
    int width, height;  // of the texture when it loads
    std::string texels; // the texture read back in its own format
};

// gtest finds this by its name and shows the case's name instead of a dump of the struct's bytes.
void PrintTo(const LoadCase &c, std::ostream *os) { *os << c.name; }

// The texture fields can stay zero, because the test returns before reading them when the result
// is not 1.
LoadCase failure(const char *name, const std::string &bytes, int result) {
    return {name, true, bytes, result, 0, 0, 0, ""};
}

// Derives the expected texture from the depth alone: 8 bits give GL_ALPHA, 24 GL_RGB, 32 GL_RGBA.
// The image type goes into the header only. Colour blocks are expected back with red first,
// coverage unchanged.
LoadCase success(const char *name, int type, int width, int height, int depth) {
    const int pixelBytes = depth / 8;
    const std::string block = counting(static_cast<size_t>(width) * height * pixelBytes);
    const GLenum format = depth == 8 ? GL_ALPHA : depth == 24 ? GL_RGB : GL_RGBA;
    return {name,  true,   tgaBytes(type, width, height, depth, block),     1, format,
            width, height, depth == 8 ? block : redFirst(block, pixelBytes)};
}

std::vector<LoadCase> loadCases() {
    // A good file of 18 + 16 = 34 bytes. Cut to 17 it lacks part of the header, at 18 it has no
    // pixels, and at 33 the last pixel is missing.
    const std::string grey4x4 = tgaBytes(3, 4, 4, 8, counting(16));
    return {
        {"MissingFile", false, "", FONT_ERR_OPEN, 0, 0, 0, ""},
        failure("EmptyFile", "", FONT_ERR_TYPE),
        failure("ShorterThanHeader", grey4x4.substr(0, 17), FONT_ERR_TYPE),
        failure("ColourMapped", tgaBytes(3, 4, 4, 8, counting(16), 1), FONT_ERR_TYPE),
        failure("ColourMapImageType", tgaBytes(1, 4, 4, 8, counting(16)), FONT_ERR_TYPE),
        failure("RunLengthEncoded", tgaBytes(10, 4, 4, 8, counting(16)), FONT_ERR_TYPE),
        failure("Width1024", tgaBytes(3, 1024, 4, 8, counting(4096)), FONT_ERR_SIZE),
        failure("Width1", tgaBytes(3, 1, 4, 8, counting(4)), FONT_ERR_SIZE),
        failure("Width0", tgaBytes(3, 0, 4, 8, ""), FONT_ERR_SIZE),
        failure("Height3", tgaBytes(3, 4, 3, 8, counting(12)), FONT_ERR_SIZE),
        failure("Height768", tgaBytes(3, 4, 768, 8, counting(3072)), FONT_ERR_SIZE),
        failure("SizeTestedBeforeDepth", tgaBytes(3, 4, 1024, 16, ""), FONT_ERR_SIZE),
        failure("Depth16", tgaBytes(2, 4, 4, 16, counting(32)), FONT_ERR_DEPTH),
        failure("Depth0", tgaBytes(3, 4, 4, 0, ""), FONT_ERR_DEPTH),
        failure("HeaderOnly", grey4x4.substr(0, 18), FONT_ERR_PIXELS),
        failure("PixelBlockOneByteShort", grey4x4.substr(0, grey4x4.size() - 1), FONT_ERR_PIXELS),
        failure("ColourBlockOneByteShort", tgaBytes(2, 4, 4, 32, counting(63)), FONT_ERR_PIXELS),
        success("Grey8Bits", 3, 4, 4, 8),
        // Type and depth are not matched: 8 bits are coverage whatever the type says.
        success("TrueColourType8Bits", 2, 4, 4, 8),
        success("TrueColour24Bits", 2, 4, 2, 24),
        success("TrueColour32Bits", 2, 2, 4, 32),
        success("GreyType32Bits", 3, 2, 2, 32),
        success("Smallest", 3, 2, 2, 8),
        success("Widest", 3, 512, 2, 8),
    };
}

class FontImage : public GlTest, public testing::WithParamInterface<LoadCase> {};

// Good and bad files share this body: output, result and open descriptors are checked for both,
// the texture only after a success.
TEST_P(FontImage, LoadsOrReportsWithoutPrintingAndClosesTheFile) {
    const LoadCase &c = GetParam();
    const std::string path = c.exists ? writeFont(c.bytes) : makeTempDir() + "/absent.tga";
    GLuint texture = 0;
    glGenTextures(1, &texture);
    // Counted after the file is written and the name generated, so only what the load itself
    // leaves open can change the number.
    const int filesBefore = openFileCount();

    // Both streams stay captured until the matching Get call, so nothing between may leave the
    // test early.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int result = loadFontImage(path.c_str(), texture);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(openFileCount(), filesBefore) << "the font file was left open";
    if (c.result != 1) return;

    EXPECT_EQ(fontPixelFormat, c.format);
    // The load leaves its texture bound; the level queries and the read-back below depend on that
    // binding.
    EXPECT_EQ(getInteger(GL_TEXTURE_BINDING_2D), static_cast<GLint>(texture));
    GLint width = 0, height = 0, internalFormat = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &internalFormat);
    EXPECT_EQ(width, c.width);
    EXPECT_EQ(height, c.height);
    EXPECT_EQ(internalFormat, static_cast<GLint>(c.format));
    std::string texels(c.texels.size(), '\0');
    // With GL's default alignment of 4, rows would be padded. The 2 x 2 coverage picture would
    // then put its second row at byte 4, past the end of its 4-byte buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, c.format, GL_UNSIGNED_BYTE, texels.data());
    EXPECT_EQ(texels, c.texels);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

INSTANTIATE_TEST_SUITE_P(Files, FontImage, testing::ValuesIn(loadCases()),
                         [](const testing::TestParamInfo<LoadCase> &info) {
                             return std::string(info.param.name);
                         });

using FontLoad = GlTest;

TEST_F(FontLoad, SetsTheTextureParametersAndLeavesUnpackAndEnvironmentSet) {
    const std::string path = writeFont(tgaBytes(3, 2, 2, 8, counting(4)));
    // Both values differ from the ones expected after the load, so a load that left them alone
    // would fail the checks below.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    ASSERT_EQ(loadFont(path.c_str()), 1);

    EXPECT_EQ(getInteger(GL_TEXTURE_BINDING_2D), static_cast<GLint>(fontTexture()));
    // Repeat wrapping and linear magnification are also GL's starting values. The minifying filter
    // is not: its default reads mipmaps, and a texture without them would count as incomplete.
    const std::pair<GLenum, GLint> parameters[] = {{GL_TEXTURE_WRAP_S, GL_REPEAT},
                                                   {GL_TEXTURE_WRAP_T, GL_REPEAT},
                                                   {GL_TEXTURE_MAG_FILTER, GL_LINEAR},
                                                   {GL_TEXTURE_MIN_FILTER, GL_LINEAR}};
    for (const auto &[name, expected] : parameters) {
        GLint value = 0;
        glGetTexParameteriv(GL_TEXTURE_2D, name, &value);
        EXPECT_EQ(value, expected) << name;
    }
    EXPECT_EQ(getInteger(GL_UNPACK_ALIGNMENT), 1);
    GLint mode = 0;
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &mode);
    EXPECT_EQ(mode, GL_MODULATE);
}

TEST_F(FontLoad, EveryLoadGeneratesAFreshTextureName) {
    const std::string path = writeFont(tgaBytes(3, 2, 2, 8, counting(4)));
    ASSERT_EQ(loadFont(path.c_str()), 1);
    const GLuint first = fontTexture();
    ASSERT_EQ(loadFontGrid(path.c_str(), 8, 32), 1);
    EXPECT_NE(fontTexture(), first);
    // glIsTexture is true only for a name that has been bound and not deleted, so this shows that
    // the second load did not free the first texture.
    EXPECT_TRUE(glIsTexture(first)) << "earlier names are kept";
    EXPECT_TRUE(glIsTexture(fontTexture()));
}

// A failed load still changes state: the new grid is in force and a new texture name is current,
// though it has no picture.
TEST_F(FontLoad, GridIsSetEvenWhenThePictureFails) {
    const std::string path = makeTempDir() + "/absent.tga";
    const GLuint before = fontTexture();
    EXPECT_EQ(loadFontGrid(path.c_str(), 8, 32), FONT_ERR_OPEN);
    EXPECT_EQ(glyphRows(), 8);
    EXPECT_EQ(glyphColumns(), 32);
    EXPECT_EQ(glyphStepU(), 1.0f / 32);
    EXPECT_NE(fontTexture(), before);
    // The plain load goes back to the 16 x 16 grid, even though this file is missing too.
    EXPECT_EQ(loadFont(path.c_str()), FONT_ERR_OPEN);
    EXPECT_EQ(glyphRows(), 16);
    EXPECT_EQ(glyphColumns(), 16);
}

// Counts that must be turned down. 10 x 25 is 250 and 16 x 17 is 272, while -16 x -16 and -1 x
// -256 do make 256 and must be caught by their sign. 65536 x 65536 is 2 to the 32nd, more than a
// 32-bit int holds.
struct GridRefusal {
    int rows, columns;
};

void PrintTo(const GridRefusal &c, std::ostream *os) { *os << c.rows << " x " << c.columns; }

class FontGridRefusal : public GlTest, public testing::WithParamInterface<GridRefusal> {};

TEST_P(FontGridRefusal, ReturnsZeroAndChangesNothing) {
    const std::string path = writeFont(tgaBytes(3, 2, 2, 8, counting(4)));
    // A good load first, so that there is a texture and a 16 x 16 grid that the refused call could
    // disturb.
    ASSERT_EQ(loadFont(path.c_str()), 1);
    const GLuint texture = fontTexture();
    GLuint before = 0, after = 0;
    // Two names generated around the call act as a probe: they are consecutive when nothing
    // between took one. A name taken by the load would make the second before + 2.
    glGenTextures(1, &before);

    EXPECT_EQ(loadFontGrid(path.c_str(), GetParam().rows, GetParam().columns), 0);
    glGenTextures(1, &after);
    EXPECT_EQ(after, before + 1) << "a texture name was generated";
    EXPECT_EQ(fontTexture(), texture);
    EXPECT_EQ(glyphRows(), 16);
    EXPECT_EQ(glyphColumns(), 16);
}

// Products that are not 256, and negative counts whose product is.
INSTANTIATE_TEST_SUITE_P(Counts, FontGridRefusal,
                         testing::Values(GridRefusal{10, 25}, GridRefusal{16, 17},
                                         GridRefusal{0, 0}, GridRefusal{16, -16},
                                         GridRefusal{-16, -16}, GridRefusal{-1, -256},
                                         GridRefusal{65536, 65536}));

// Row and column counts, used both for true grids of 256 cells and for counts that are not.
struct GridCase {
    int rows, columns;
};

void PrintTo(const GridCase &c, std::ostream *os) { *os << c.rows << " x " << c.columns; }

class FontGrid : public GlTest, public testing::WithParamInterface<GridCase> {};

// Glyph k lies in column k mod columns, row k div columns counted from the top.
TEST_P(FontGrid, PlacesEveryGlyphInItsCell) {
    const GridCase &c = GetParam();
    // 32 x 8 gives one distinct byte per pixel, but only the grid matters here: the table is
    // checked, not the texels.
    const std::string path = writeFont(tgaBytes(3, 32, 8, 8, counting(256)));
    ASSERT_EQ(loadFontGrid(path.c_str(), c.rows, c.columns), 1);
    EXPECT_EQ(glyphStepU(), 1.0f / c.columns);
    EXPECT_EQ(glyphStepV(), 1.0f / c.rows);
    for (int k = 0; k < GLYPH_COUNT; ++k) {
        // In the 8 x 32 grid glyph 65 has column 1 and row 2, so u is 1/32 and v is (8 - 1 - 2) /
        // 8 = 5/8. Rows count from the top while v grows upward, hence the reversal.
        EXPECT_EQ(glyphTable()[k].u, static_cast<float>(k % c.columns) / c.columns) << k;
        EXPECT_EQ(glyphTable()[k].v, static_cast<float>(c.rows - 1 - k / c.columns) / c.rows) << k;
    }
}

// The last two are the extremes: with a single row v is 0 for each glyph, with a single column u
// is.
INSTANTIATE_TEST_SUITE_P(Counts, FontGrid,
                         testing::Values(GridCase{16, 16}, GridCase{8, 32}, GridCase{32, 8},
                                         GridCase{1, 256}, GridCase{256, 1}));

// Worked by hand, apart from the formula above: 65 = 4 * 16 + 1 lies in row 4, so v is (15 - 4) /
// 16. In the 8 x 32 grid 33 lies in row 1, so v is 6/8.
TEST(FontGridTable, NamedCells) {
    buildGlyphTable(16, 16);
    EXPECT_EQ(glyphTable()[65].u, 1.0f / 16);
    EXPECT_EQ(glyphTable()[65].v, 11.0f / 16);
    EXPECT_EQ(glyphTable()[0].v, 15.0f / 16);
    EXPECT_EQ(glyphTable()[255].u, 15.0f / 16);
    EXPECT_EQ(glyphTable()[255].v, 0.0f);
    buildGlyphTable(8, 32);
    EXPECT_EQ(glyphTable()[33].u, 1.0f / 32);
    EXPECT_EQ(glyphTable()[33].v, 0.75f);
}

// Calls the table builder directly, past the refusal in loadFontGrid. 20 x 20 would be 400 cells
// for a table of 256, and zero or negative counts could keep a loop from ending.
TEST(FontGridTable, CountsSetByHandNeverOverrunTheTableNorHang) {
    for (const GridCase &c : {GridCase{3, 3}, GridCase{-16, -16}, GridCase{20, 20}, GridCase{-1, 0},
                              GridCase{-128, 0}, GridCase{0, -1}, GridCase{0, 0}}) {
        buildGlyphTable(c.rows, c.columns); // must end: the counts are not a grid of 256
        // Dividing in double and narrowing matters for 0 columns too: the step is then infinite,
        // and infinity compares equal to itself.
        EXPECT_EQ(glyphStepU(), static_cast<float>(1.0 / c.columns));
    }
}

TEST(FontDimension, OnlyPowersOfTwoFromTwoTo512) {
    // The range below takes in negative numbers, 1024 just past the limit, and 65536, a power of
    // two larger than a TGA size field can hold.
    const std::set<int> accepted = {2, 4, 8, 16, 32, 64, 128, 256, 512};
    for (int n = -1100; n <= 70000; ++n)
        EXPECT_EQ(isFontDimension(n), accepted.count(n) == 1) << n;
}

// The committed picture: 256 x 256 coverage, glyph k in column k mod 16, row k div 16 from
// the top, control characters blank, nothing on the cells' borders.
using ShippedFont = GlTest;

TEST_F(ShippedFont, LoadsAsCoverageWithGlyphsInTheirCells) {
    // The path is relative, so the test must run from the directory that holds data.
    ASSERT_EQ(loadFont("data/font.tga"), 1);
    EXPECT_EQ(fontPixelFormat, static_cast<GLenum>(GL_ALPHA));
    GLint width = 0, height = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    ASSERT_EQ(width, 256);
    ASSERT_EQ(height, 256);
    std::vector<unsigned char> coverage(256 * 256);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_ALPHA, GL_UNSIGNED_BYTE, coverage.data());

    // The table gives the cell's lower-left corner, and the texels are read back bottom row first,
    // so both count upward. For 'A' the corner is 1/16 and 11/16, that is pixel (16, 176).
    // Sixteenths are exact in float, so the casts lose nothing.
    auto inkOf = [&](int code) {
        int ink = 0; // the cell's strongest coverage
        const int left = static_cast<int>(glyphTable()[code].u * 256);
        const int bottom = static_cast<int>(glyphTable()[code].v * 256);
        for (int y = bottom; y < bottom + 16; ++y)
            for (int x = left; x < left + 16; ++x)
                ink = std::max<int>(ink, coverage[y * 256 + x]);
        return ink;
    };
    // Codes above 127 are included, so the upper half of the table is looked at as well as the
    // ASCII letters.
    for (int code : std::initializer_list<int>{'A', 'g', '0', '~', '\\', 0xe9, 0xc5, 0xff, 0xa9})
        EXPECT_GE(inkOf(code), 200) << "glyph " << code;
    for (int code : std::initializer_list<int>{0, ' ', '\n', 127, 0x80, 0x9f, 0xa0})
        EXPECT_EQ(inkOf(code), 0) << "glyph " << code;
    // A blank border round every cell keeps linear filtering from reaching a neighbour's ink.
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x)
            if (x % 16 == 0 || x % 16 == 15 || y % 16 == 0 || y % 16 == 15) {
                // An assertion that stops at the first hit, since a shifted picture would
                // otherwise report thousands of pixels.
                ASSERT_EQ(coverage[y * 256 + x], 0) << "ink on a cell border at " << x << ", " << y;
            }
    // Header and pixels and nothing more: 65554 bytes, so there is no image ID and no footer.
    EXPECT_EQ(readFile("data/font.tga").size(), 18u + 256 * 256);
}

} // namespace
