// The settings panel in the real program on an X server of its own, driven with xdotool: F2,
// the field of view raised with Right and saved, Escape closing the panel without quitting, and
// the program started again with the wider view still there; a QWERTY file with the mouse the
// right way up, its keys and mouse through X, a change and a key rebound in the panel kept over a
// restart.
#include "support/process.h"
#include "support/x_probe.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <signal.h>
#include <sys/wait.h>

namespace {

constexpr int WIDTH = 640;
constexpr int HEIGHT = 480;
// Rows of the panel before view.field_of_view: mouse.sensitivity, mouse.invert, keys.layout,
// the 24 keys.NAME rows (forward to mute, autowalk, the nine places, the next place, the tour).
constexpr int DOWNS_TO_FIELD_OF_VIEW = 27;

using Picture = std::vector<unsigned char>;

// Rows near the bottom of the window: floor and dais, below every animated thing in this view
// and below the panel's rows; a wider view shows them smaller.
constexpr int LOW_ROWS_FROM = 380;
Picture lowRows() { return grabScreen(0, LOW_ROWS_FROM, WIDTH, HEIGHT - LOW_ROWS_FROM); }

bool lit(const Picture &p) {
    for (unsigned char v : p)
        if (v != 0) return true;
    return false;
}

// The first lit picture of a window just opened.
Picture firstPicture() {
    Picture picture;
    eventually([&] { return lit(picture = lowRows()); });
    return picture;
}

// A lit picture that two grabs in a row agree on.
Picture settledPicture() {
    Picture last = firstPicture();
    Picture now;
    eventually([&] {
        now = lowRows();
        const bool same = changedShare(last, now) == 0;
        last = now;
        return same;
    });
    return now;
}

struct Running {
    pid_t pid;
    std::string window;
    std::string output;
};

Running start(const std::string &config, const std::vector<std::string> &options = {}) {
    Running run;
    run.output = makeTempDir() + "/stdout";
    // Where the capture puts it: a motion event before the capture's warp then turns nothing.
    shell("xdotool mousemove " + std::to_string(WIDTH / 2) + " " + std::to_string(HEIGHT / 2));
    std::vector<std::string> argv = {"/usr/bin/env", "XDG_CONFIG_HOME=" + config, VORANDEL_PROGRAM};
    argv.insert(argv.end(), options.begin(), options.end());
    run.pid = spawnProcess(argv, VORANDEL_SOURCE_DIR, run.output);
    run.window = programWindow();
    // Captured: the pointer held at the window's centre.
    eventually([] {
        const PointerPosition at = queryPointer();
        return at.x == WIDTH / 2 && at.y == HEIGHT / 2;
    });
    shell("xdotool windowfocus --sync " + run.window);
    return run;
}

bool stillRunning(pid_t pid) { return waitpid(pid, nullptr, WNOHANG) == 0; }

TEST(SettingsPanelProgram, AChangeMadeInThePanelIsSavedAndSurvivesARestart) {
    usePrivateDisplay();
    const std::string config = makeTempDir();
    const std::string file = config + "/super-vorandel/settings.ini";

    // What 60 degrees looks like, told for one run. The panel's own picture is no reference: the
    // file is written as the key is taken, and a slow frame may still show the step before.
    Running told = start(makeTempDir(), {"--set", "view.field_of_view=60"});
    ASSERT_FALSE(told.window.empty()) << "no window";
    const Picture sixty = settledPicture();
    shell("xdotool key Escape");
    EXPECT_EQ(waitProcess(told.pid, 20).exitCode, 0);

    Running first = start(config);
    ASSERT_FALSE(first.window.empty()) << "no window";
    const Picture before = firstPicture();

    shell("xdotool key F2");
    for (int i = 0; i < DOWNS_TO_FIELD_OF_VIEW; ++i)
        shell("xdotool key Down");
    // 45 to 60 degrees, each step saved as it is made.
    shell("xdotool key Right Right Right");
    EXPECT_TRUE(eventually([&] { return readFile(file) == "[view]\nfield_of_view = 60\n"; }))
        << readFile(file);
    shell("xdotool key Escape");
    // The wider view shows the hall smaller: most of the floor's pixels change.
    EXPECT_TRUE(eventually([&] { return changedShare(before, lowRows()) > 0.3; }));
    EXPECT_TRUE(stillRunning(first.pid)) << "Escape in the panel closed the panel only";
    shell("xdotool key Escape");
    const ProcessResult ended = waitProcess(first.pid, 20);
    EXPECT_EQ(ended.exitCode, 0);
    EXPECT_EQ(readFile(first.output), "");
    EXPECT_EQ(readFile(first.output + ".stderr"), "");

    Running second = start(config);
    ASSERT_FALSE(second.window.empty()) << "no window";
    // Started again with the same field of view: the floor at 60 degrees, not the first one.
    firstPicture();
    EXPECT_TRUE(eventually([&] { return changedShare(sixty, lowRows()) < 0.02; }));
    EXPECT_GT(changedShare(before, lowRows()), 0.3);
    EXPECT_EQ(readFile(file), "[view]\nfield_of_view = 60\n");
    shell("xdotool key Escape");
    const ProcessResult endedAgain = waitProcess(second.pid, 20);
    EXPECT_EQ(endedAgain.exitCode, 0);
    EXPECT_EQ(readFile(second.output + ".stderr"), "");
}

// display.fullscreen in the file starts the program in full screen, as --fullscreen does.
TEST(SettingsPanelProgram, FullScreenSettingFillsTheScreen) {
    usePrivateDisplay();
    const std::string config = makeTempDir();
    const std::string file = config + "/settings.ini";
    writeFile(file, "[display]\nfullscreen = true\n");
    Running run = start(config, {"--settings", file});
    ASSERT_FALSE(run.window.empty()) << "no window";
    std::string screen = shell("xdotool getdisplaygeometry");
    ASSERT_FALSE(screen.empty());
    screen.pop_back();
    const std::string expected =
        "Geometry: " + std::string(screen).replace(screen.find(' '), 1, "x");
    EXPECT_TRUE(eventually([&] {
        return shell("xdotool getwindowgeometry " + run.window).find(expected) != std::string::npos;
    })) << shell("xdotool getwindowgeometry " + run.window)
        << " against " << expected;
    shell("xdotool key Escape");
    EXPECT_EQ(waitProcess(run.pid, 20).exitCode, 0);
    EXPECT_EQ(readFile(run.output + ".stderr"), "");
}

// The picture settles on one that matches `expected` (or, with `same` false, one far from it).
bool settles(const Picture &expected, bool same) {
    return eventually([&] {
        const double c = changedShare(expected, lowRows());
        return same ? c < 0.02 : c > 0.1;
    });
}

// Round trips, so that no picture is taken half-way through a run of keys: W walks as Down's
// opposite, S as Up's, and the mouse moved up looks as F's opposite (up). After the panel turns
// mouse.invert back on and the program starts again, W and S still walk and the mouse moved up
// looks as R's opposite (down); the step-left key the panel bound to K steps left.
TEST(SettingsPanelProgram, QwertyFileKeysMouseAndAPanelChangeKeptOverARestart) {
    usePrivateDisplay();
    const std::string config = makeTempDir();
    const std::string file = config + "/super-vorandel/settings.ini";
    shell("mkdir -p " + config + "/super-vorandel");
    writeFile(file, "[keys]\nlayout = qwerty\n\n[mouse]\ninvert = false\n");
    Picture atStart;
    // Each step: what is sent, and whether the view is back at the start afterwards.
    struct Step {
        const char *xdotool;
        bool atStart;
    };
    const auto play = [&](const std::vector<Step> &steps) {
        for (const Step &step : steps) {
            shell(std::string("xdotool ") + step.xdotool);
            EXPECT_TRUE(settles(atStart, step.atStart)) << step.xdotool;
        }
    };
    // Two degrees of look: four pixels of mouse, or two presses.
    const std::vector<Step> walking = {
        {"key w w w w", false},
        {"key Down Down Down Down", true},
        {"key Up Up Up Up", false},
        {"key s s s s", true},
    };

    Running first = start(config);
    ASSERT_FALSE(first.window.empty()) << "no window";
    atStart = firstPicture();
    play(walking);
    play({{"mousemove_relative -- 0 -4", false}, {"key f f", true}});

    // mouse.invert is the panel's second row; six rows further down, keys.step_left takes K.
    shell("xdotool key F2 Down Right Down Down Down Down Down Down Return k Escape");
    EXPECT_TRUE(eventually([&] {
        return readFile(file) ==
               "[keys]\nlayout = qwerty\nstep_left = k\n\n[mouse]\ninvert = true\n";
    })) << readFile(file);
    shell("xdotool key Escape");
    const ProcessResult ended = waitProcess(first.pid, 20);
    EXPECT_EQ(ended.exitCode, 0);
    EXPECT_EQ(readFile(first.output + ".stderr"), "");

    Running second = start(config);
    ASSERT_FALSE(second.window.empty()) << "no window";
    firstPicture();
    EXPECT_TRUE(settles(atStart, true)) << "not started where the first run started";
    play(walking);
    play({{"mousemove_relative -- 0 -4", false}, {"key r r", true}});
    // K steps left now, D back right.
    play({{"key k k k k", false}, {"key d d d d", true}});
    shell("xdotool key Escape");
    EXPECT_EQ(waitProcess(second.pid, 20).exitCode, 0);
    EXPECT_EQ(readFile(second.output + ".stderr"), "");
}

} // namespace
