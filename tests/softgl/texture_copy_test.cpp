// The copies a lost WebGL context's textures are made again from, against the desktop driver:
// each image handed to Mesa from the copy reads back as the same image handed over as given.
#include "support/gl_test.h"
#include "softgl/texture_copy.h"

#include <algorithm>
#include <cstdint>

namespace {

using softgl::imageBytes;
using softgl::keepImage;
using softgl::sameImage;
using softgl::TextureCopy;

struct CopyCase {
    const char *name;
    GLsizei width, height;
    GLenum format;
    GLint alignment;
    size_t bytes; // what the rows take in client memory, the last one unpadded
};

const CopyCase COPY_CASES[] = {
    {"RgbaNeedsNoPadding", 3, 2, GL_RGBA, 4, 24},
    {"RgbRowsPaddedToFour", 3, 3, GL_RGB, 4, 12 + 12 + 9},
    {"RgbRowsPaddedToEight", 3, 2, GL_RGB, 8, 16 + 9},
    {"RgbRowsTight", 3, 2, GL_RGB, 1, 18},
    {"AlphaRowsPaddedToFour", 5, 3, GL_ALPHA, 4, 8 + 8 + 5},
    {"LuminanceAlphaRowsPaddedToTwo", 3, 2, GL_LUMINANCE_ALPHA, 2, 6 + 6},
};

class TextureCopyTest : public GlTest, public ::testing::WithParamInterface<CopyCase> {};

// Bytes that differ from place to place, padding included.
std::vector<unsigned char> pattern(size_t bytes) {
    std::vector<unsigned char> data(bytes);
    for (size_t i = 0; i < bytes; ++i)
        data[i] = static_cast<unsigned char>((i * 37 + 11) & 0xff);
    return data;
}

// The image Mesa holds in level 0 of a new texture given these pixels, read back as RGBA.
std::vector<unsigned char> uploaded(const CopyCase &c, GLint alignment, const void *pixels) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, c.width, c.height, 0, c.format, GL_UNSIGNED_BYTE,
                 pixels);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    std::vector<unsigned char> rgba(static_cast<size_t>(c.width * c.height * 4));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glDeleteTextures(1, &texture);
    return rgba;
}

TEST_P(TextureCopyTest, GivesMesaTheSameImage) {
    const CopyCase &c = GetParam();
    EXPECT_EQ(imageBytes(c.width, c.height, c.format, GL_UNSIGNED_BYTE, c.alignment), c.bytes);
    const std::vector<unsigned char> given = pattern(c.bytes);
    TextureCopy copy;
    keepImage(copy, 0, GL_RGBA, c.width, c.height, c.format, GL_UNSIGNED_BYTE, given.data(),
              c.alignment);
    const softgl::TextureImage &kept = copy.levels.at(0);
    ASSERT_EQ(kept.pixels.size(), c.bytes);
    EXPECT_EQ(kept.unpackAlignment, c.alignment);
    EXPECT_EQ(uploaded(c, kept.unpackAlignment, kept.pixels.data()),
              uploaded(c, c.alignment, given.data()));
    ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

INSTANTIATE_TEST_SUITE_P(WebLayer, TextureCopyTest, ::testing::ValuesIn(COPY_CASES),
                         [](const ::testing::TestParamInfo<CopyCase> &info) {
                             return std::string(info.param.name);
                         });

TEST(TextureCopy, ALevelGivenAgainReplacesItsImageAndKeepsTheOthers) {
    TextureCopy copy;
    const unsigned char first[4] = {1, 2, 3, 4}, second[4] = {9, 8, 7, 6};
    const unsigned char small[4] = {5, 5, 5, 5};
    keepImage(copy, 0, GL_RGBA, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, first, 4);
    keepImage(copy, 1, GL_RGBA, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, small, 4);
    keepImage(copy, 0, GL_RGBA, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, second, 4);
    ASSERT_EQ(copy.levels.size(), 2u);
    EXPECT_EQ(copy.levels.at(0).pixels, std::vector<unsigned char>(second, second + 4));
    EXPECT_EQ(copy.levels.at(1).pixels, std::vector<unsigned char>(small, small + 4));
    // No pixels given: the level is kept, and made again without them.
    keepImage(copy, 0, GL_RGBA, 2, 2, GL_RGBA, GL_UNSIGNED_BYTE, nullptr, 4);
    EXPECT_TRUE(copy.levels.at(0).pixels.empty());
    EXPECT_EQ(copy.levels.at(0).width, 2);
}

// An upload the copy already holds is skipped: anything that differs must count as new.
TEST(TextureCopy, OnlyTheVerySameImageCountsAsGivenAgain) {
    TextureCopy copy;
    // Two RGB pixels a row, two rows: six bytes a row, padded to eight at alignment 4.
    const unsigned char given[14] = {1, 2, 3, 4, 5, 6, 0, 0, 7, 8, 9, 10, 11, 12};
    keepImage(copy, 0, GL_RGB, 2, 2, GL_RGB, GL_UNSIGNED_BYTE, given, 4);
    EXPECT_TRUE(sameImage(copy, 0, GL_RGB, 2, 2, GL_RGB, GL_UNSIGNED_BYTE, given, 4));
    unsigned char pixel[14];
    std::copy(given, given + 14, pixel);
    pixel[13] = 0;
    struct Differs {
        const char *what;
        GLint level, internalFormat;
        GLsizei width, height;
        GLenum format;
        const unsigned char *pixels;
        GLint alignment;
    };
    const Differs cases[] = {
        {"another level", 1, GL_RGB, 2, 2, GL_RGB, given, 4},
        {"another internal format", 0, GL_RGBA, 2, 2, GL_RGB, given, 4},
        {"another width", 0, GL_RGB, 1, 2, GL_RGB, given, 4},
        {"another height", 0, GL_RGB, 2, 1, GL_RGB, given, 4},
        {"another format", 0, GL_RGB, 2, 2, GL_LUMINANCE, given, 4},
        {"another alignment", 0, GL_RGB, 2, 2, GL_RGB, given, 1},
        {"one byte of a pixel", 0, GL_RGB, 2, 2, GL_RGB, pixel, 4},
        {"no pixels", 0, GL_RGB, 2, 2, GL_RGB, nullptr, 4},
    };
    for (const Differs &c : cases)
        EXPECT_FALSE(sameImage(copy, c.level, c.internalFormat, c.width, c.height, c.format,
                               GL_UNSIGNED_BYTE, c.pixels, c.alignment))
            << c.what;
}

} // namespace
