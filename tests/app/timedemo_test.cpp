// --timedemo: the line of figures, the frames it really draws, and the path it follows.
#include "app/gl_state.h"
#include "app/window.h"
#include "app/timedemo.h"
#include "frame/demo_path.h"
#include "nav/camera.h"
#include "scene/init.h"
#include "support/gl_test.h"
#include "support/process.h"
#include "support/x_probe.h"

#include <GL/glut.h>

#include <cstdio>
#include <cstdlib>
#include <regex>
#include <unistd.h>

namespace {

TEST(TimeDemoReport, CountsTimeRateAndFrameFigures) {
    EXPECT_EQ(timeDemoReport(2.0, {5.0, 1.0, 3.0, 2.0, 4.0}),
              "5 frames in 2.00 s: 2.5 fps (frame ms: min 1.00, median 3.00, p95 5.00, max 5.00)");
    std::vector<double> twenty;
    for (int ms = 20; ms >= 1; --ms)
        twenty.push_back(ms);
    // Median of an even count halves the middle pair; p95 of 20 is the 19th smallest.
    EXPECT_EQ(timeDemoReport(0.5, twenty),
              "20 frames in 0.50 s: 40.0 fps (frame ms: min 1.00, median 10.50, p95 19.00, max "
              "20.00)");
    EXPECT_EQ(timeDemoReport(1.25, {12.345}),
              "1 frames in 1.25 s: 0.8 fps (frame ms: min 12.35, median 12.35, p95 12.35, max "
              "12.35)");
}

// Whatever the sound finds, the console holds the one line: OpenAL Soft's wave output (a file,
// which shows whether a device was opened at all), no device at all (no sound server and an ALSA
// with no card, whose library would print its complaints), sound off and volume 0. No case opens
// a real device.
struct SoundSetting {
    const char *name;
    std::vector<std::string> options;
    const char *drivers; // OpenAL Soft's outputs to try, in order
    bool written;        // the wave output's file made: a device was opened
};

const SoundSetting SOUND_SETTINGS[] = {
    {"Playing", {}, "wave", true},
    {"NoDevice", {}, "pulse,alsa", false},
    {"SoundOff", {"--set", "audio.enabled=false"}, "wave", false},
    {"VolumeZero", {"--set", "audio.volume=0"}, "wave", false},
};

TEST(TimeDemoProgram, PrintsOneLineAndExitsZeroWhateverTheSound) {
    const std::string dir = makeTempDir();
    writeFile(dir + "/alsa.conf", "");
    const char *given = getenv("ALSOFT_DRIVERS");
    const std::string drivers = given ? given : "";
    setenv("PULSE_SERVER", ("unix:" + dir + "/no-server").c_str(), 1);
    setenv("ALSA_CONFIG_PATH", (dir + "/alsa.conf").c_str(), 1);
    for (const SoundSetting &sound : SOUND_SETTINGS) {
        const std::string wav = dir + "/" + sound.name + ".wav";
        writeFile(dir + "/alsoft.conf", "[wave]\nfile = " + wav + "\n");
        setenv("ALSOFT_CONF", (dir + "/alsoft.conf").c_str(), 1);
        setenv("ALSOFT_DRIVERS", sound.drivers, 1);
        std::vector<std::string> argv = {VORANDEL_PROGRAM, "--timedemo", "7"};
        argv.insert(argv.end(), sound.options.begin(), sound.options.end());
        const ProcessResult run = runProcess(argv, VORANDEL_SOURCE_DIR, 60);
        EXPECT_EQ(run.exitCode, 0) << sound.name;
        const std::regex line("7 frames in [0-9]+\\.[0-9]{2} s: [0-9]+\\.[0-9] fps \\(frame ms: "
                              "min [0-9]+\\.[0-9]{2}, median [0-9]+\\.[0-9]{2}, p95 "
                              "[0-9]+\\.[0-9]{2}, max [0-9]+\\.[0-9]{2}\\)\n");
        EXPECT_TRUE(std::regex_match(run.output, line)) << sound.name << ": " << run.output;
        EXPECT_EQ(run.errors, "") << sound.name;
        EXPECT_EQ(access(wav.c_str(), F_OK) == 0, sound.written) << sound.name;
    }
    setenv("ALSOFT_DRIVERS", drivers.c_str(), 1);
    unsetenv("ALSOFT_CONF");
    unsetenv("PULSE_SERVER");
    unsetenv("ALSA_CONFIG_PATH");
}

// The path starts at the start position and ends there again, passing every point between.
TEST(DemoPath, StartsAndEndsAtTheStartPositionThroughEachPoint) {
    constexpr int FRAMES = 81; // ten frames a leg: frame 10 k is point k
    followDemoPath(0, FRAMES);
    EXPECT_FLOAT_EQ(camera.x, 0.0f);
    EXPECT_FLOAT_EQ(camera.y, 1.5f);
    EXPECT_FLOAT_EQ(camera.z, 8.0f);
    EXPECT_FLOAT_EQ(camera.yaw, 0.0f);
    EXPECT_FLOAT_EQ(camera.pitch, 0.0f);
    // The points between, as x, z, yaw (kept in range) and pitch.
    const float POINTS[7][4] = {
        {0, 0, 0, -10},    {3, -6, 320, 0},  {4, -14, 300, 10}, {0, -22, 0, 25},
        {-4, -14, 60, 10}, {-3, -4, 140, 0}, {0, 4, 270, -5},
    };
    for (int point = 1; point <= 7; ++point) {
        followDemoPath(point * 10, FRAMES);
        const float *expected = POINTS[point - 1];
        EXPECT_FLOAT_EQ(camera.x, expected[0]) << point;
        EXPECT_FLOAT_EQ(camera.z, expected[1]) << point;
        EXPECT_FLOAT_EQ(camera.yaw, expected[2]) << point;
        EXPECT_FLOAT_EQ(camera.pitch, expected[3]) << point;
    }
    followDemoPath(FRAMES - 1, FRAMES);
    EXPECT_FLOAT_EQ(camera.x, 0.0f);
    EXPECT_FLOAT_EQ(camera.z, 8.0f);
    EXPECT_FLOAT_EQ(camera.yaw, 0.0f);
    EXPECT_FLOAT_EQ(camera.pitch, 0.0f);
    // Half-way along the first leg, between (0, 8) and (0, 0), looking down by 5 degrees.
    followDemoPath(5, FRAMES);
    EXPECT_FLOAT_EQ(camera.z, 4.0f);
    EXPECT_FLOAT_EQ(camera.pitch, -5.0f);
}

// The swaps that reach the window are counted on an X server of the test's own; the count is
// reported from the exit, since the time demo ends the program.
class TimeDemoFrames : public GlTest {
  protected:
    void SetUp() override {
        usePrivateDisplay();
        GlTest::SetUp();
        GTEST_FLAG_SET(death_test_style, "threadsafe");
    }
};

void reportSwaps() { fprintf(stderr, "swaps %.0f\n", swapsCounted()); }

TEST_F(TimeDemoFrames, DrawsExactlyTheFramesAskedFor) {
    for (int frames : {1, 9}) {
        EXPECT_EXIT(
            {
                loadTestScene();
                initGlState(WINDOW_WIDTH, WINDOW_HEIGHT);
                glutIdleFunc(glutPostRedisplay);
                startCountingSwaps();
                atexit(reportSwaps);
                startTimeDemo(frames);
                glutMainLoop();
            },
            testing::ExitedWithCode(0), "^swaps " + std::to_string(frames) + "\n$");
    }
}

} // namespace
