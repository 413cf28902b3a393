// Start-up of the real program with each data file spoiled: the reader's message, status 1,
// later files never opened, and nothing on standard error (no crash, no sanitizer report).
#include "support/bmp_fixture.h"
#include "support/process.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

// Load order.
const char *const DATA_FILES[] = {
    "data/mur.bmp",    "data/sol.bmp",    "data/chain.bmp",   "data/bazooka2.bmp",
    "data/eclair.bmp", "data/flame1.bmp", "data/flame2.bmp",  "data/flame3.bmp",
    "data/flame4.bmp", "data/flame5.bmp", "data/flame6.bmp",  "data/flame7.bmp",
    "data/flame8.bmp", "data/wood.bmp",   "data/colonne.bmp", "data/cloud.bmp",
    "data/cloud2.bmp",
};
// Comes to 17 and follows the table, so the test range and the check on later files grow with it.
constexpr int FILE_COUNT = sizeof DATA_FILES / sizeof DATA_FILES[0];

enum Spoiling { MISSING, EMPTY, CUT_AT_10, CUT_IN_PIXELS, THIRTY_TWO_BITS };

struct SpoilingCase {
    Spoiling spoiling;
    const char *name;
    const char *message; // %s is the path
};

// EMPTY and CUT_AT_10 share a message because a BMP's width sits at byte 18, beyond both cuts.
const SpoilingCase SPOILINGS[] = {
    {MISSING, "Missing", "File Not Found : %s\n"},
    {EMPTY, "Empty", "Error reading width from %s.\n"},
    {CUT_AT_10, "CutAt10", "Error reading width from %s.\n"},
    {CUT_IN_PIXELS, "CutInPixels", "Error reading image data from %s.\n"},
    {THIRTY_TWO_BITS, "ThirtyTwoBits", "Bpp from %s is not 24: 32\n"},
};

// The whole file is read before it is removed, since the two cuts write part of it back; MISSING
// stops after the removal.
void spoil(const std::string &path, Spoiling spoiling) {
    const std::string original = readFile(path);
    std::filesystem::remove(path);
    switch (spoiling) {
    case MISSING: break;
    case EMPTY: writeFile(path, ""); break;
    case CUT_AT_10: writeFile(path, original.substr(0, 10)); break;
    // Keeps the 54 header bytes and half of what follows: a file of 246 bytes is cut to 54 + 96 =
    // 150, so the header still reads and the pixels run out.
    case CUT_IN_PIXELS: writeFile(path, original.substr(0, 54 + (original.size() - 54) / 2)); break;
    case THIRTY_TWO_BITS:
        writeFile(path, bmpBytes(8, 8, std::vector<Bgr>(64 * 4 / 3, Bgr{90, 90, 90}), 1, 32));
        break;
    }
}

using StartUpCase = std::tuple<int, int>; // file index, spoiling index

class SpoiledStartUp : public testing::TestWithParam<StartUpCase> {};

TEST_P(SpoiledStartUp, StopsWithTheReaderMessage) {
    const int file = std::get<0>(GetParam());
    const SpoilingCase &c = SPOILINGS[std::get<1>(GetParam())];
    const std::string dir = makeDataCopy();
    spoil(dir + "/" + DATA_FILES[file], c.spoiling);

    // The trace goes to a file of its own and -qq quiets strace, so the errors checked below are
    // the program's; strace also exits with the status of the program it runs.
    const ProcessResult run = runProcess({"/usr/bin/strace", "-f", "-qq", "-e", "trace=open,openat",
                                          "-o", dir + "/trace", VORANDEL_PROGRAM},
                                         dir, 60);
    std::string expected = c.message;
    expected.replace(expected.find("%s"), 2, DATA_FILES[file]);
    EXPECT_EQ(run.output, expected);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.signal, 0);
    EXPECT_EQ(run.errors, "");

    const std::string trace = readFile(dir + "/trace");
    // Without this, an empty trace would let the loop below pass having proved nothing.
    ASSERT_NE(trace.find(DATA_FILES[file]), std::string::npos) << "the trace shows the opens";
    // With data/cloud.bmp spoiled (index 15) only data/cloud2.bmp is looked for; for the last file
    // the loop has nothing to check.
    for (int later = file + 1; later < FILE_COUNT; ++later)
        EXPECT_EQ(trace.find(DATA_FILES[later]), std::string::npos) << DATA_FILES[later];
}

// Every file meets every spoiling: 17 x 5 = 85 tests.
INSTANTIATE_TEST_SUITE_P(
    EveryFile, SpoiledStartUp,
    testing::Combine(testing::Range(0, FILE_COUNT),
                     testing::Range(0, static_cast<int>(sizeof SPOILINGS / sizeof SPOILINGS[0]))),
    [](const testing::TestParamInfo<StartUpCase> &info) {
        // The stem drops folder and extension, as test names allow no slash or dot: "mur_Missing".
        std::string file = std::filesystem::path(DATA_FILES[std::get<0>(info.param)]).stem();
        return file + "_" + SPOILINGS[std::get<1>(info.param)].name;
    });

} // namespace
