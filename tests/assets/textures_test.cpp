// The texture set: seventeen slots with their files, keying, filters and wraps; fatal start-ups.
#include "assets/bmp.h"
#include "assets/textures.h"
#include "support/bmp_fixture.h"
#include "support/gl_test.h"
#include "support/process.h"

#include <cstdio>
#include <filesystem>
#include <set>

namespace {

struct SlotCase {
    TextureSlot slot;
    const char *path;
    bool translucent;
    int threshold;
};

const SlotCase SLOTS[] = {
    {TEX_WALL, "data/mur.bmp", false, 0},         {TEX_FLOOR, "data/sol.bmp", false, 0},
    {TEX_CHAIN, "data/chain.bmp", false, 15},     {TEX_BAZOOKA, "data/bazooka2.bmp", false, 0},
    {TEX_LIGHTNING, "data/eclair.bmp", true, 106}, {TEX_FLAME1, "data/flame1.bmp", false, 90},
    {TEX_FLAME2, "data/flame2.bmp", false, 90},   {TEX_FLAME3, "data/flame3.bmp", false, 90},
    {TEX_FLAME4, "data/flame4.bmp", false, 90},   {TEX_FLAME5, "data/flame5.bmp", false, 90},
    {TEX_FLAME6, "data/flame6.bmp", false, 90},   {TEX_FLAME7, "data/flame7.bmp", false, 90},
    {TEX_FLAME8, "data/flame8.bmp", false, 90},   {TEX_WOOD, "data/wood.bmp", false, 0},
    {TEX_COLUMN, "data/colonne.bmp", false, 0},   {TEX_CLOUD, "data/cloud.bmp", false, 96},
    {TEX_CLOUD2, "data/cloud2.bmp", false, 0},
};

using TextureSet = GlTest;

TEST_F(TextureSet, SeventeenDistinctNames)
{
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

TEST_F(TextureSet, EachSlotHoldsItsFileKeyedAsTabled)
{
    loadTextures();
    for (const SlotCase &c : SLOTS) {
        SCOPED_TRACE(c.path);
        Image image = {0, 0, nullptr};
        testing::internal::CaptureStdout();
        const int loaded = (c.translucent ? loadBmpTranslucent : loadBmp)(c.path, &image, c.threshold);
        testing::internal::GetCapturedStdout();
        ASSERT_EQ(loaded, 1);

        glBindTexture(GL_TEXTURE_2D, textureNames[c.slot]);
        GLint value = 0;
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
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 1, GL_TEXTURE_WIDTH, &value);
        EXPECT_EQ(value, std::max(1, image.width / 2)) << "mipmaps built";

        // Level 0 is exactly what the reader made with this slot's threshold and alpha.
        std::vector<unsigned char> texels(static_cast<size_t>(image.width) * image.height * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
        EXPECT_TRUE(std::equal(texels.begin(), texels.end(), image.pixels));
        free(image.pixels);
    }
}

// Start-up of the real program in a copy of data/ with one file spoiled.
struct FatalCase {
    const char *name;
    const char *spoiled;    // file replaced or removed
    std::string bytes;      // its new content; empty removes it
    const char *message;    // what the reader prints, %s the path
    const char *neverOpened; // the next file of the load order
};

void PrintTo(const FatalCase &c, std::ostream *os) { *os << c.name; }

class FatalStartUp : public testing::TestWithParam<FatalCase> {};

TEST_P(FatalStartUp, PrintsTheReaderMessageAndExitsWithOne)
{
    const FatalCase &c = GetParam();
    const std::string dir = makeDataCopy();
    const std::string spoiled = dir + "/" + c.spoiled;
    std::filesystem::remove(spoiled);
    if (!c.bytes.empty()) writeFile(spoiled, c.bytes);

    const ProcessResult run = runProcess(
        {"/usr/bin/strace", "-f", "-qq", "-e", "trace=open,openat", "-o", dir + "/trace",
         VORANDEL_PROGRAM},
        dir, 60);
    std::string expected = c.message;
    expected.replace(expected.find("%s"), 2, c.spoiled);
    EXPECT_EQ(run.output, expected);
    EXPECT_EQ(run.exitCode, 1);
    const std::string trace = readFile(dir + "/trace");
    EXPECT_NE(trace.find(c.spoiled), std::string::npos) << "strace saw the opens";
    EXPECT_EQ(trace.find(c.neverOpened), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Files, FatalStartUp,
    testing::Values(
        FatalCase{"FloorMissing", "data/sol.bmp", "", "File Not Found : %s\n", "data/chain.bmp"},
        FatalCase{"ColumnMissing", "data/colonne.bmp", "", "File Not Found : %s\n",
                  "data/cloud.bmp"},
        FatalCase{"ChainThirtyTwoBits", "data/chain.bmp", bmpBytes(4, 4, {}, 1, 32),
                  "Bpp from %s is not 24: 32\n", "data/bazooka2.bmp"},
        FatalCase{"FlameCutShort", "data/flame3.bmp",
                  bmpBytes(4, 4, std::vector<Bgr>(15, Bgr{200, 200, 200})),
                  "Error reading image data from %s.\n", "data/flame4.bmp"}),
    [](const testing::TestParamInfo<FatalCase> &info) { return std::string(info.param.name); });

TEST(StartUp, LastSlotMissingStillStops)
{
    const std::string dir = makeDataCopy();
    std::filesystem::remove(dir + "/data/cloud2.bmp");
    const ProcessResult run = runProcess({VORANDEL_PROGRAM}, dir, 60);
    EXPECT_EQ(run.output, "File Not Found : data/cloud2.bmp\n");
    EXPECT_EQ(run.exitCode, 1);
}

} // namespace
