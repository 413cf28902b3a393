// The page's pixel ratio under display.render_scale, step by step over frame times of the test's
// own: where auto starts, how many slow or fast frames a step takes, how far it goes, and a share
// that stays as set.
#include "web/pixel_ratio.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

struct FrameRun {
    double seconds; // each frame's time
    int frames;
};

struct RatioCase {
    const char *name;
    double deviceRatio, share; // share 0: auto
    std::vector<FrameRun> runs;
    double ratio; // after the runs
};

// 1/30 s is 33.3 ms and 1/45 s 22.2 ms; 60 fps frames are 16.7 ms.
const RatioCase CASES[] = {
    {"AutoOnAPhoneStartsAtTwo", 3, 0, {}, 2},
    {"AutoAtOneStaysAtOne", 1, 0, {}, 1},
    {"AutoAtOneAndAHalf", 1.5, 0, {}, 1.5},
    {"SevenSlowFramesChangeNothing", 3, 0, {{0.050, 7}}, 2},
    {"EightSlowFramesStepDownOnce", 3, 0, {{0.050, 8}}, 1.75},
    {"SixteenStepDownTwice", 3, 0, {{0.040, 16}}, 1.5},
    {"AFastFrameBetweenStartsTheCountAgain", 3, 0, {{0.050, 7}, {0.016, 1}, {0.050, 7}}, 2},
    {"AFrameBetweenTheBoundsStartsTheCountAgain", 3, 0, {{0.050, 7}, {0.025, 1}, {0.050, 7}}, 2},
    {"JustOverAThirtiethIsSlow", 3, 0, {{1.0 / 30 + 1e-4, 8}}, 1.75},
    {"JustUnderAThirtiethIsNot", 3, 0, {{1.0 / 30 - 1e-4, 8}}, 2},
    // A quarter of the device's 3, and no lower.
    {"DownToAQuarterOfThree", 3, 0, {{0.1, 200}}, 0.75},
    // Half a pixel per CSS pixel at most, where a quarter would be less.
    {"DownToAHalfAtOne", 1, 0, {{0.1, 200}}, 0.5},
    {"BackUpAfterSixtyFastFrames", 3, 0, {{0.050, 8}, {0.016, 60}}, 2},
    {"FiftyNineFastFramesAreNotEnough", 3, 0, {{0.050, 8}, {0.016, 59}}, 1.75},
    {"FramesBetweenTheBoundsRaiseNothing", 3, 0, {{0.050, 8}, {0.030, 300}}, 1.75},
    {"UpToTwoAndNoHigher", 3, 0, {{0.1, 200}, {0.010, 2000}}, 2},
    {"UpToTheDevicesOwnBelowTwo", 1.25, 0, {{0.1, 200}, {0.010, 2000}}, 1.25},
    // A page put aside for seconds is not a slow page.
    {"LongGapsAreNotSlowFrames", 3, 0, {{5.0, 50}}, 2},
    {"AShareIsKeptWhateverTheFrames", 3, 0.5, {{0.1, 200}}, 1.5},
    {"AShareOfOneDrawsEveryPixel", 3, 1, {{0.1, 200}, {0.010, 200}}, 3},
    {"AQuarterAtOne", 1, 0.25, {}, 0.25},
};

class PixelRatioSteps : public testing::TestWithParam<RatioCase> {};

TEST_P(PixelRatioSteps, EndsAtTheExpectedRatio) {
    const RatioCase &c = GetParam();
    PixelRatio state = startPixelRatio(c.deviceRatio, c.share);
    for (const FrameRun &run : c.runs)
        for (int i = 0; i < run.frames; ++i)
            state = stepPixelRatio(state, c.deviceRatio, c.share, run.seconds);
    EXPECT_DOUBLE_EQ(state.ratio, c.ratio);
}

INSTANTIATE_TEST_SUITE_P(Frames, PixelRatioSteps, testing::ValuesIn(CASES),
                         [](const testing::TestParamInfo<RatioCase> &info) {
                             return std::string(info.param.name);
                         });

// The browser's zoom changes the device's ratio under a ratio already stepped.
TEST(PixelRatioZoom, FollowsTheDevicesRatioDownAndUp) {
    PixelRatio state = startPixelRatio(3, 0);
    state = stepPixelRatio(state, 1, 0, 0.016);
    EXPECT_DOUBLE_EQ(state.ratio, 1);
    for (int i = 0; i < 60; ++i)
        state = stepPixelRatio(state, 3, 0, 0.016);
    EXPECT_DOUBLE_EQ(state.ratio, 1.25);
}

} // namespace
