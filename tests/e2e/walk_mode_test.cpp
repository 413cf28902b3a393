// Walk mode in the real program on an X server of its own, driven with xdotool: g (or --walk),
// then the up arrow held into the dais ahead, and the view comes to rest while the key is down.
#include "support/process.h"
#include "support/x_probe.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {

constexpr int WIDTH = 640;
constexpr int HEIGHT = 480;
// Rows near the bottom of the window: floor and dais, below every animated thing in this view.
constexpr int LOW_ROWS_FROM = 380;
// Far enough apart that a walker moving at 3 units a second changes the rows between samples.
constexpr int SAMPLE_MS = 250;
// Samples in a row alike that count as rest: a second and a half with the key held.
constexpr int SAMPLES_AT_REST = 6;

void sampleInterval() { std::this_thread::sleep_for(std::chrono::milliseconds(SAMPLE_MS)); }

using Picture = std::vector<unsigned char>;

Picture lowRows() { return grabScreen(0, LOW_ROWS_FROM, WIDTH, HEIGHT - LOW_ROWS_FROM); }

double lit(const Picture &p) {
    size_t count = 0;
    for (size_t pixel = 0; pixel * 3 < p.size(); ++pixel)
        if (p[pixel * 3] + p[pixel * 3 + 1] + p[pixel * 3 + 2] > 0) ++count;
    return static_cast<double>(count) / (p.size() / 3);
}

// How walk mode is entered: the key once the window is up, or the option at start.
struct WalkEntry {
    const char *name;
    std::vector<std::string> argv;
    const char *keys; // sent before the up arrow is held
};

class WalkMode : public testing::TestWithParam<WalkEntry> {};

TEST_P(WalkMode, UpHeldIntoTheDaisStopsTheView) {
    const WalkEntry &entry = GetParam();
    usePrivateDisplay();
    const std::string outputPath = makeTempDir() + "/stdout";
    shell("xdotool mousemove 900 700");
    const pid_t program = spawnProcess(entry.argv, VORANDEL_SOURCE_DIR, outputPath);
    const std::string window = programWindow();
    ASSERT_FALSE(window.empty()) << "no window";
    ASSERT_TRUE(eventually([] {
        const PointerPosition at = queryPointer();
        return at.x == 320 && at.y == 240;
    })) << "no capture";
    shell("xdotool windowfocus --sync " + window);
    // The first frames are drawn once the window shows something at the bottom.
    Picture start;
    ASSERT_TRUE(eventually([&] {
        start = lowRows();
        for (unsigned char v : start)
            if (v != 0) return true;
        return false;
    }));

    shell(std::string("xdotool ") + entry.keys + "keydown Up");
    // Walking: the floor and the dais come closer.
    EXPECT_TRUE(eventually([&] { return changedShare(start, lowRows()) > 0.2; }));
    // At rest against the dais with the key still held: samples in a row alike.
    int alike = 0;
    Picture previous = lowRows();
    for (int sample = 0; sample < TIMEOUT_MILLISECONDS / SAMPLE_MS && alike < SAMPLES_AT_REST;
         ++sample) {
        sampleInterval();
        const Picture next = lowRows();
        alike = changedShare(previous, next) < 0.005 ? alike + 1 : 0;
        previous = next;
    }
    const bool rested = alike >= SAMPLES_AT_REST;
    EXPECT_TRUE(rested) << "the view kept changing";
    // Stopped by the dais, which fills the bottom of the view, not by having walked out of the
    // building into the dark.
    EXPECT_GT(lit(previous), 0.95);
    shell("xdotool keyup Up key Escape");

    ProcessResult result = waitProcess(program, 10.0);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(readFile(outputPath), "");
}

INSTANTIATE_TEST_SUITE_P(
    Entered, WalkMode,
    testing::Values(WalkEntry{"ByKey", {VORANDEL_PROGRAM}, "key g "},
                    WalkEntry{"ByOption", {VORANDEL_PROGRAM, "--walk"}, ""},
                    WalkEntry{"BySetting", {VORANDEL_PROGRAM, "--set", "walk.start=true"}, ""}),
    [](const testing::TestParamInfo<WalkEntry> &info) { return std::string(info.param.name); });

} // namespace
