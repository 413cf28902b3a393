// The BMP reader over small fixture files: results, messages, keying and colour order.
#include "assets/bmp.h"
#include "support/bmp_fixture.h"
#include "support/process.h"

#include <cstdio>
#include <gtest/gtest.h>

namespace {

using Reader = int (*)(const char *, Image *, int);

// What one read left behind: its return value, the text it printed and the record it filled.
// Nothing here frees image.pixels, so a test whose load succeeded has to do it.
struct LoadOutcome {
    int result;
    std::string output;
    Image image;
};

LoadOutcome loadFixture(const std::string &path, Reader reader, int threshold) {
    // The odd sizes and the null pointer mark the record as untouched. A reader that fails may
    // leave pixels alone or null it, and the null check in BmpFailure accepts both.
    LoadOutcome outcome = {0, "", {-7, -7, nullptr}};
    testing::internal::CaptureStdout();
    outcome.result = reader(path.c_str(), &outcome.image, threshold);
    fflush(stdout);
    outcome.output = testing::internal::GetCapturedStdout();
    return outcome;
}

std::string writeFixture(const std::string &bytes) {
    const std::string path = makeTempDir() + "/picture.bmp";
    writeFile(path, bytes);
    return path;
}

// Colours are given blue, green, red. Four pixels of three bytes need at least 12 bytes after the
// 54-byte header, so the cut at 54 + 11 ends inside the pixel block.
const std::string VALID_2X2 = bmpBytes(2, 2, {{10, 20, 30}, {0, 0, 0}, {1, 0, 0}, {255, 255, 255}});
// Keeps its 54-byte header but cuts the file at n bytes.
std::string cut(const std::string &bytes, size_t n) { return bytes.substr(0, n); }

struct FailureCase {
    const char *name;
    std::string bytes;
    std::string message; // %s stands for the path
};

void PrintTo(const FailureCase &c, std::ostream *os) { *os << c.name; }

class BmpFailure : public testing::TestWithParam<FailureCase> {};

// Runs both readers on the same file, since a failure must look alike whatever alpha a good load
// would give: result 0, the same text, no pixel pointer.
TEST_P(BmpFailure, PrintsItsMessageAndReturnsZero) {
    const FailureCase &c = GetParam();
    const std::string path = writeFixture(c.bytes);
    std::string expected = c.message;
    const size_t at = expected.find("%s");
    // The allocation messages name no path and are compared as they stand, without a newline at
    // the end.
    if (at != std::string::npos) expected.replace(at, 2, path);

    for (Reader reader : {loadBmp, loadBmpTranslucent}) {
        const LoadOutcome outcome = loadFixture(path, reader, 0);
        EXPECT_EQ(outcome.result, 0);
        EXPECT_EQ(outcome.output, expected);
        EXPECT_EQ(outcome.image.pixels, nullptr) << "the record must not point at freed memory";
    }
}

// The cuts follow the BMP header: width in bytes 18 to 21, height in 22 to 25, planes in 26 and
// 27, bits per pixel in 28 and 29. Cutting at 21 keeps bytes 0 to 20, three of the width's four;
// cutting at 24 leaves two of the height's. BothNegative matters because -2 times -2 is a positive
// 4, so checking just the product would let it through.
INSTANTIATE_TEST_SUITE_P(
    Messages, BmpFailure,
    testing::Values(
        FailureCase{"TooShortForWidth", cut(VALID_2X2, 10), "Error reading width from %s.\n"},
        FailureCase{"WidthCutShort", cut(VALID_2X2, 21), "Error reading width from %s.\n"},
        FailureCase{"HeightCutShort", cut(VALID_2X2, 24), "Error reading height from %s.\n"},
        FailureCase{"PlanesCutShort", cut(VALID_2X2, 27), "Error reading planes from %s.\n"},
        FailureCase{"PlanesNotOne", bmpBytes(2, 2, {}, 2, 24), "Planes from %s is not 1: 2\n"},
        FailureCase{"BppCutShort", cut(VALID_2X2, 29), "Error reading bpp from %s.\n"},
        FailureCase{"ThirtyTwoBits", bmpBytes(2, 2, {}, 1, 32), "Bpp from %s is not 24: 32\n"},
        FailureCase{"HeaderOnly", cut(VALID_2X2, 54), "Error reading image data from %s.\n"},
        FailureCase{"PixelBlockCutShort", cut(VALID_2X2, 54 + 11),
                    "Error reading image data from %s.\n"},
        FailureCase{"ZeroWidth", bmpBytes(0, 2, {}), "Error reading image data from %s.\n"},
        FailureCase{"ZeroHeight", bmpBytes(2, 0, {}), "Error reading image data from %s.\n"},
        FailureCase{"NegativeHeight", bmpBytes(2, -2, {{1, 1, 1}, {1, 1, 1}, {1, 1, 1}, {1, 1, 1}}),
                    "Error allocating memory for color-corrected image data"},
        FailureCase{"BothNegative", bmpBytes(-2, -2, {{1, 1, 1}, {1, 1, 1}, {1, 1, 1}, {1, 1, 1}}),
                    "Error allocating memory for color-corrected image data"},
        // 65536 x 65536 x 3 wraps to 0 in 32 bits, 0x7fffffff x 3 x 3 to a small positive size.
        FailureCase{"SizeWrapsToZeroIn32Bits", bmpBytes(65536, 65536, {{1, 2, 3}}),
                    "Error allocating memory for color-corrected image data"},
        FailureCase{"SizeWrapsSmallIn32Bits", bmpBytes(0x7fffffff, 3, {{1, 2, 3}}),
                    "Error allocating memory for color-corrected image data"},
        FailureCase{"LargestSizes", bmpBytes(0x7fffffff, 0x7fffffff, {{1, 2, 3}}),
                    "Error allocating memory for color-corrected image data"}),
    [](const testing::TestParamInfo<FailureCase> &info) { return std::string(info.param.name); });

// No file is written here, so there is no header to read, and the message has its own form with
// the path after a colon.
TEST(BmpReader, MissingFileIsReported) {
    const std::string path = makeTempDir() + "/absent.bmp";
    const LoadOutcome outcome = loadFixture(path, loadBmp, 0);
    EXPECT_EQ(outcome.result, 0);
    EXPECT_EQ(outcome.output, "File Not Found : " + path + "\n");
}

// The expected alpha is 0 for a pixel keyed out, otherwise 255 from loadBmp and 160 from
// loadBmpTranslucent. The threshold is an int so that a case can pass more than a byte holds.
struct KeyCase {
    const char *name;
    Reader reader;
    int threshold;
    Bgr pixel;
    unsigned char alpha;
};

void PrintTo(const KeyCase &c, std::ostream *os) { *os << c.name; }

class BmpKeying : public testing::TestWithParam<KeyCase> {};

// A pixel is keyed out when no channel exceeds the threshold, and its colour stays in the buffer:
// the grey case expects 90, 90, 90 with alpha 0.
TEST_P(BmpKeying, AlphaFollowsTheChannelRule) {
    const KeyCase &c = GetParam();
    // Four pixels so the width needs no row padding.
    const std::string path = writeFixture(bmpBytes(4, 1, {c.pixel, c.pixel, c.pixel, c.pixel}));
    const LoadOutcome outcome = loadFixture(path, c.reader, c.threshold);
    // Stops a failed load here, before the loop reads through image.pixels.
    ASSERT_EQ(outcome.result, 1);
    EXPECT_EQ(outcome.output, "");
    for (int i = 0; i < 4; ++i) {
        const unsigned char *rgba = outcome.image.pixels + 4 * i;
        EXPECT_EQ(rgba[0], c.pixel.r);
        EXPECT_EQ(rgba[1], c.pixel.g);
        EXPECT_EQ(rgba[2], c.pixel.b);
        EXPECT_EQ(rgba[3], c.alpha);
    }
    free(outcome.image.pixels);
}

// Both sides of the limit are tried: at 90 a grey of 90 goes, while 91 in one channel alone keeps
// the pixel. Of a threshold of 256 + 15 = 271 just the low byte, 15, counts, so 15 is keyed and 16
// kept. At 255 no channel can be higher, so even white goes.
INSTANTIATE_TEST_SUITE_P(
    Thresholds, BmpKeying,
    testing::Values(KeyCase{"BlackKeyedAtZero", loadBmp, 0, {0, 0, 0}, 0},
                    KeyCase{"OneRedKeptAtZero", loadBmp, 0, {0, 0, 1}, 255},
                    KeyCase{"OneRedKeptTranslucent", loadBmpTranslucent, 0, {0, 0, 1}, 160},
                    KeyCase{"GreyAtThresholdKeyed", loadBmp, 90, {90, 90, 90}, 0},
                    KeyCase{"RedAboveKept", loadBmp, 90, {0, 0, 91}, 255},
                    KeyCase{"BlueAboveKept", loadBmp, 90, {91, 0, 0}, 255},
                    KeyCase{"GreenAboveKept", loadBmpTranslucent, 90, {0, 91, 0}, 160},
                    // Per channel, not a sum: 90 + 90 + 90 is still keyed out.
                    KeyCase{"LowByteOnlyKeyed", loadBmp, 256 + 15, {15, 15, 15}, 0},
                    KeyCase{"LowByteOnlyKept", loadBmp, 256 + 15, {0, 16, 0}, 255},
                    KeyCase{"EverythingKeyedAt255", loadBmp, 255, {255, 255, 255}, 0}),
    [](const testing::TestParamInfo<KeyCase> &info) { return std::string(info.param.name); });

TEST(BmpReader, LoadsRowsInFileOrderWithRedFirst) {
    // Bottom row first, as stored; trailing bytes after the block are ignored.
    const std::string bytes = bmpBytes(4, 2,
                                       {{10, 20, 30},
                                        {0, 0, 0},
                                        {1, 2, 3},
                                        {4, 5, 6},
                                        {7, 8, 9},
                                        {11, 12, 13},
                                        {14, 15, 16},
                                        {17, 18, 19}}) +
                              "trailing bytes";
    const LoadOutcome outcome = loadFixture(writeFixture(bytes), loadBmp, 0);
    ASSERT_EQ(outcome.result, 1);
    EXPECT_EQ(outcome.image.width, 4);
    EXPECT_EQ(outcome.image.height, 2);
    // Each stored triple comes out reversed with an alpha added: 10, 20, 30 becomes 30, 20, 10,
    // 255. The second pixel is black, so at threshold 0 its alpha is 0.
    const std::vector<unsigned char> expected = {30,  20,  10, 255, 0,   0,   0,  0,  3,   2,  1,
                                                 255, 6,   5,  4,   255, 9,   8,  7,  255, 13, 12,
                                                 11,  255, 16, 15,  14,  255, 19, 18, 17,  255};
    EXPECT_EQ(std::vector<unsigned char>(outcome.image.pixels, outcome.image.pixels + 32),
              expected);
    free(outcome.image.pixels);
}

} // namespace
