// The texture set: seventeen slots with their files, keying, filters and wraps.
#include "assets/bmp.h"
#include "assets/textures.h"
#include "support/gl_test.h"

#include <cstdio>
#include <set>

namespace {

// The translucent flag picks the reader, loadBmpTranslucent or loadBmp, and the threshold is
// passed to it.
struct SlotCase {
    TextureSlot slot;
    const char *path;
    bool translucent;
    int threshold;
};

// These are the expected values, so a different file or threshold in the loader shows up as a
// mismatch. A new slot needs its row here, as the pixel test walks this table and not the enum.
const SlotCase SLOTS[] = {
    {TEX_WALL, "data/mur.bmp", false, 0},          {TEX_FLOOR, "data/sol.bmp", false, 0},
    {TEX_CHAIN, "data/chain.bmp", false, 15},      {TEX_BAZOOKA, "data/bazooka2.bmp", false, 0},
    {TEX_LIGHTNING, "data/eclair.bmp", true, 106}, {TEX_FLAME1, "data/flame1.bmp", false, 90},
    {TEX_FLAME2, "data/flame2.bmp", false, 90},    {TEX_FLAME3, "data/flame3.bmp", false, 90},
    {TEX_FLAME4, "data/flame4.bmp", false, 90},    {TEX_FLAME5, "data/flame5.bmp", false, 90},
    {TEX_FLAME6, "data/flame6.bmp", false, 90},    {TEX_FLAME7, "data/flame7.bmp", false, 90},
    {TEX_FLAME8, "data/flame8.bmp", false, 90},    {TEX_WOOD, "data/wood.bmp", false, 0},
    {TEX_COLUMN, "data/colonne.bmp", false, 0},    {TEX_CLOUD, "data/cloud.bmp", false, 96},
    {TEX_CLOUD2, "data/cloud2.bmp", false, 0},
};

using TextureSet = GlTest;

// The set merges equal names, so two slots sharing a texture would make it smaller than TEX_COUNT.
// The glIsTexture check also fails a name that was generated but never bound.
TEST_F(TextureSet, SeventeenDistinctNames) {
    loadTextures();
    std::set<GLuint> names(textureNames, textureNames + TEX_COUNT);
    EXPECT_EQ(names.size(), static_cast<size_t>(TEX_COUNT));
    EXPECT_EQ(names.count(0u), 0u);
    for (GLuint name : names)
        EXPECT_TRUE(glIsTexture(name));
    GLint mode = 0;
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &mode);
    EXPECT_EQ(mode, GL_MODULATE);
}

TEST_F(TextureSet, EachSlotHoldsItsFileKeyedAsTabled) {
    loadTextures();
    for (const SlotCase &c : SLOTS) {
        SCOPED_TRACE(c.path);
        Image image = {0, 0, nullptr};
        testing::internal::CaptureStdout();
        const int loaded =
            (c.translucent ? loadBmpTranslucent : loadBmp)(c.path, &image, c.threshold);
        // The capture ends before the result is checked: a failed ASSERT returns from the test,
        // and a capture left open would break the next CaptureStdout.
        testing::internal::GetCapturedStdout();
        ASSERT_EQ(loaded, 1);

        glBindTexture(GL_TEXTURE_2D, textureNames[c.slot]);
        GLint value = 0;
        // GL's own default for minifying is a mipmap filter, so finding GL_LINEAR there shows that
        // the loader set it.
        for (GLenum filter : {GL_TEXTURE_MAG_FILTER, GL_TEXTURE_MIN_FILTER}) {
            glGetTexParameteriv(GL_TEXTURE_2D, filter, &value);
            EXPECT_EQ(value, GL_LINEAR);
        }
        for (GLenum wrap : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T}) {
            glGetTexParameteriv(GL_TEXTURE_2D, wrap, &value);
            EXPECT_EQ(value, GL_REPEAT);
        }
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &value);
        EXPECT_EQ(value, image.width);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &value);
        EXPECT_EQ(value, image.height);
        // Level 1 is half as wide, rounded down but at least 1; a level that was not built would
        // report 0.
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 1, GL_TEXTURE_WIDTH, &value);
        EXPECT_EQ(value, std::max(1, image.width / 2)) << "mipmaps built";

        // Level 0 is exactly what the reader made with this slot's threshold and alpha.
        std::vector<unsigned char> texels(static_cast<size_t>(image.width) * image.height * 4);
        // Packs the rows without gaps, as they lie in image.pixels, so the bytes can be compared
        // in one run.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
        EXPECT_TRUE(std::equal(texels.begin(), texels.end(), image.pixels));
        free(image.pixels);
    }
}

} // namespace
