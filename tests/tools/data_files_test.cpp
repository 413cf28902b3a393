// The programs that make data/ make exactly the committed files, byte for byte.
#include "support/process.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// Both folder paths end in a slash, so callers append a bare file name.
const std::string DATA = std::string(VORANDEL_SOURCE_DIR) + "/data/";
const std::string TOOLS = std::string(VORANDEL_BINARY_DIR) + "/";

::testing::AssertionResult sameAsCommitted(const std::string &made, const std::string &name) {
    const std::string bytes = readFile(made), committed = readFile(DATA + name);
    // An empty reference fails before the comparison, so an empty output can't pass by equalling
    // it.
    if (committed.empty()) return ::testing::AssertionFailure() << "no data/" << name;
    if (bytes == committed) return ::testing::AssertionSuccess();
    // The scan stops at the end of the shorter file, so when one is a prefix of the other the
    // offset is the shorter length: 100 bytes made against 120 committed, all alike so far, report
    // byte 100.
    size_t first = 0;
    while (first < bytes.size() && first < committed.size() && bytes[first] == committed[first])
        ++first;
    return ::testing::AssertionFailure()
           << name << ": " << bytes.size() << " bytes made, " << committed.size()
           << " committed, first difference at byte " << first;
}

TEST(DataFiles, MakeTexturesMakesTheSeventeenCommittedPictures) {
    const std::string folder = makeTempDir();
    const ProcessResult result = runProcess({TOOLS + "make-textures", folder}, folder, 120.0);
    ASSERT_EQ(result.exitCode, 0) << result.errors;
    const char *const pictures[] = {
        "mur.bmp",    "sol.bmp",    "chain.bmp",   "bazooka2.bmp", "eclair.bmp", "flame1.bmp",
        "flame2.bmp", "flame3.bmp", "flame4.bmp",  "flame5.bmp",   "flame6.bmp", "flame7.bmp",
        "flame8.bmp", "wood.bmp",   "colonne.bmp", "cloud.bmp",    "cloud2.bmp"};
    size_t made = 0;
    // Counting the regular files catches an extra one, which the loop over the names below would
    // not notice. A new picture therefore needs its name in the list too.
    for (const auto &entry : std::filesystem::directory_iterator(folder))
        made += entry.is_regular_file();
    EXPECT_EQ(made, std::size(pictures));
    // EXPECT rather than ASSERT lets one run report every picture that differs.
    for (const char *name : pictures)
        EXPECT_TRUE(sameAsCommitted(folder + "/" + name, name));
}

// The face the font picture is rendered from (Debian's fonts-dejavu-core).
constexpr const char *FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf";

TEST(DataFiles, MakeFontMakesTheCommittedFontPicture) {
    // A missing program or font skips the test instead of failing it, because both depend on what
    // the machine has installed.
    if (!std::filesystem::exists(TOOLS + "make-font"))
        GTEST_SKIP() << "make-font was not built: FreeType's development files were missing "
                        "when the build was configured";
    if (!std::filesystem::exists(FONT))
        GTEST_SKIP() << "the font " << FONT << " is not installed (Debian: fonts-dejavu-core)";
    const std::string picture = makeTempDir() + "/font.tga";
    const ProcessResult result = runProcess({TOOLS + "make-font", FONT, picture}, ".", 60.0);
    ASSERT_EQ(result.exitCode, 0) << result.errors;
    EXPECT_TRUE(sameAsCommitted(picture, "font.tga"));
}

} // namespace
