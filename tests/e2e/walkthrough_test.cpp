// The real program on an X server of its own, driven with xdotool as a user drives it.
#include "support/process.h"
#include "support/x_probe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {

constexpr int WIDTH = 640;
constexpr int HEIGHT = 480;

bool pointerAt(int x, int y) {
    const PointerPosition at = queryPointer();
    return at.x == x && at.y == y;
}

using Picture = std::vector<unsigned char>;

Picture screenshot() { return grabScreen(0, 0, WIDTH, HEIGHT); }

// A pixel differs noticeably when its three channels differ by more than this in sum: well
// above the one-step rounding differences of a redrawn frame.
constexpr int NOTICEABLE = 24;

bool differs(const Picture &a, const Picture &b, size_t pixel) {
    int difference = 0;
    for (int c = 0; c < 3; ++c)
        difference += std::abs(a[pixel * 3 + c] - b[pixel * 3 + c]);
    return difference > NOTICEABLE;
}

// Share of pixels that differ noticeably between two pictures, counted where mask is set.
double changed(const Picture &a, const Picture &b, const std::vector<bool> &mask) {
    int counted = 0, differing = 0;
    for (size_t pixel = 0; pixel < mask.size(); ++pixel) {
        if (!mask[pixel]) continue;
        ++counted;
        if (differs(a, b, pixel)) ++differing;
    }
    return counted ? static_cast<double>(differing) / counted : 0.0;
}

class Walkthrough : public testing::Test {
  protected:
    void SetUp() override {
        usePrivateDisplay();
        outputPath = makeTempDir() + "/stdout";
        shell("xdotool mousemove 900 700");
        program = spawnProcess({VORANDEL_PROGRAM}, VORANDEL_SOURCE_DIR, outputPath);
        window = programWindow();
        ASSERT_FALSE(window.empty()) << "no window";
        // Start-up ends with the pointer captured at the window's centre.
        ASSERT_TRUE(eventually([] { return pointerAt(320, 240); })) << "no capture";
        shell("xdotool windowfocus --sync " + window);
        // The first frame has reached the window: the screen under it is no longer black.
        ASSERT_TRUE(eventually([] {
            const Picture shown = screenshot();
            const long lit =
                std::count_if(shown.begin(), shown.end(), [](unsigned char v) { return v != 0; });
            return lit > static_cast<long>(shown.size() / 4);
        })) << "no frame";
    }

    void TearDown() override {
        if (program > 0) waitProcess(program, 0.0); // kills it if a test left it running
    }

    ProcessResult finish(double timeoutSeconds = 10.0) {
        ProcessResult result = waitProcess(program, timeoutSeconds);
        program = 0;
        result.output = readFile(outputPath);
        return result;
    }

    // Waits until the program has handled every input sent so far. While the pointer is
    // captured, the program puts it back at the centre after each move it reads, and it reads
    // events in the order they came: a nudge one pixel right, then one left, each seen back at
    // the centre, comes after all the rest. The two half-degree turns cancel exactly.
    static void awaitInputHandled() {
        for (const char *nudge : {"xdotool mousemove 321 240", "xdotool mousemove 319 240"}) {
            shell(nudge);
            ASSERT_TRUE(eventually([] { return pointerAt(320, 240); })) << nudge;
        }
    }

    // Key presses, handled, and the view they lead to.
    Picture keys(const std::string &names) {
        shell("xdotool key " + names);
        return viewAfterInput();
    }

    // The view once the input sent so far shows: the program draws every frame after the
    // events it read before it, so the first whole repaint after they were handled has them.
    Picture viewAfterInput() {
        awaitInputHandled();
        // Frames swapped before the last event was read reached the server before its warp did:
        // they are drained here and not counted.
        startCountingRepaints(std::stoul(window));
        double repaints = 0.0;
        EXPECT_TRUE(eventually([&] {
            repaints += repaintsCounted(WIDTH, HEIGHT);
            return repaints >= 1.0;
        })) << "no frame after the input";
        return screenshot();
    }

    // Pixels that stay the same while nothing is pressed: everything but the animation (the
    // exhibits turning, the flames, the clouds), watched over a run of captures.
    static std::vector<bool> stillPixels(const Picture &first) {
        constexpr int CAPTURES = 20;
        std::vector<bool> mask(WIDTH * HEIGHT, true);
        for (int capture = 0; capture < CAPTURES; ++capture) {
            pollInterval();
            const Picture next = screenshot();
            for (size_t pixel = 0; pixel < mask.size(); ++pixel)
                if (differs(first, next, pixel)) mask[pixel] = false;
        }
        return mask;
    }

    std::string outputPath;
    pid_t program = 0;
    std::string window;
};

TEST_F(Walkthrough, OpensItsWindowAtTheTopLeftWithThePointerCaptured) {
    const std::string geometry = shell("xdotool getwindowgeometry " + window);
    EXPECT_NE(geometry.find("Position: 0,0"), std::string::npos) << geometry;
    EXPECT_NE(geometry.find("Geometry: 640x480"), std::string::npos) << geometry;
    EXPECT_EQ(shell("xdotool getwindowname " + window), "Super Vorandel\n");
    EXPECT_TRUE(cursorHidden());
    // Moving the mouse turns the view, and the pointer comes back to the centre.
    shell("xdotool mousemove 360 240");
    EXPECT_TRUE(eventually([] { return pointerAt(320, 240); }));
}

TEST_F(Walkthrough, KeysChangeTheViewAndTheirOppositesBringItBack) {
    const Picture start = screenshot();
    const std::vector<bool> still = stillPixels(start);
    ASSERT_GT(std::count(still.begin(), still.end(), true), WIDTH * HEIGHT / 2);
    struct Move {
        const char *there, *back;
    };
    const Move moves[] = {
        {"Up Up Up Up Up Up Up Up", "Down Down Down Down Down Down Down Down"},
        {"Left Left Left Left Left", "Right Right Right Right Right"},
        {"w w w w w w", "x x x x x x"},
        {"a a a a a a", "q q q q q q"},
    };
    for (const Move &move : moves) {
        SCOPED_TRACE(move.there);
        EXPECT_GT(changed(start, keys(move.there), still), 0.10);
        EXPECT_LT(changed(start, keys(move.back), still), 0.01);
    }
}

TEST_F(Walkthrough, TurningLeftMovesThePictureRight) {
    const Picture start = screenshot();
    const std::vector<bool> still = stillPixels(start);
    const Picture turned = keys("Left Left Left Left Left Left Left Left Left Left");
    // Ten degrees at a focal length of 240 / tan(22.5) pixels move the middle of the picture
    // about 102 pixels to the right; find the shift that matches best there.
    int best = 0;
    double bestDifference = 1e9;
    for (int shift = 0; shift <= 200; ++shift) {
        double sum = 0;
        int counted = 0;
        for (int y = 0; y < HEIGHT; ++y)
            for (int x = 180; x < 300; ++x) {
                const size_t from = static_cast<size_t>(y) * WIDTH + x;
                if (!still[from]) continue;
                ++counted;
                for (int c = 0; c < 3; ++c)
                    sum += std::abs(start[from * 3 + c] - turned[(from + shift) * 3 + c]);
            }
        const double difference = sum / counted;
        if (difference < bestDifference) bestDifference = difference, best = shift;
    }
    EXPECT_NEAR(best, 102, 6) << "mean difference " << bestDifference;
}

// With a button held the moves come as motion rather than passive motion, and turn the view
// all the same: twenty pixels right are ten degrees, which ten presses of Left undo.
TEST_F(Walkthrough, DraggingWithTheMiddleButtonTurnsTheViewToo) {
    const Picture start = screenshot();
    const std::vector<bool> still = stillPixels(start);
    shell("xdotool mousedown 2 mousemove 340 240");
    EXPECT_TRUE(eventually([] { return pointerAt(320, 240); }));
    shell("xdotool mouseup 2");
    EXPECT_GT(changed(start, viewAfterInput(), still), 0.10);
    EXPECT_LT(changed(start, keys("Left Left Left Left Left Left Left Left Left Left"), still),
              0.01);
}

TEST_F(Walkthrough, LowerCaseNShootsOnceUpperCaseNever) {
    keys("N N N n N");
    shell("xdotool key Escape");
    const ProcessResult result = finish();
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.output, "tir est false\n");
}

TEST_F(Walkthrough, EscapeGivesThePointerBackAndEndsWithStatusZero) {
    shell("xdotool key Escape");
    const ProcessResult result = finish();
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.signal, 0);
    EXPECT_TRUE(pointerAt(0, 0));
}

TEST_F(Walkthrough, LeftClickShowsTheCursorAtTheTopLeftCorner) {
    const Picture start = screenshot();
    const std::vector<bool> still = stillPixels(start);
    EXPECT_TRUE(cursorHidden());
    shell("xdotool click 1");
    EXPECT_TRUE(eventually([] { return pointerAt(0, 0); }));
    EXPECT_FALSE(cursorHidden());
    // Released, moving the mouse leaves it where it is put. The turn that follows shows the
    // program has read the move: it reads events in the order they came.
    shell("xdotool mousemove 100 50 key Left Left Left Left Left");
    EXPECT_TRUE(eventually([&] { return changed(start, screenshot(), still) > 0.10; }));
    EXPECT_TRUE(pointerAt(100, 50));
    // The next click captures it again.
    shell("xdotool click 1");
    EXPECT_TRUE(eventually([] { return pointerAt(320, 240); }));
    EXPECT_TRUE(cursorHidden());
}

TEST_F(Walkthrough, RightButtonMenuQuitEndsWithStatusZero) {
    shell("xdotool mousedown 3");
    std::string menu;
    ASSERT_TRUE(eventually([&] {
        menu = shell("xdotool search --onlyvisible --name '^freeglut menu$' | head -1");
        return !menu.empty();
    }));
    menu.pop_back();
    int x = 0, y = 0, width = 0, height = 0;
    const std::string geometry = shell("xdotool getwindowgeometry " + menu);
    ASSERT_EQ(std::sscanf(geometry.c_str(),
                          "Window %*s Position: %d,%d (screen: %*d) Geometry: %dx%d", &x, &y,
                          &width, &height),
              4)
        << geometry;
    // "Quitter" is the fifth and last of the five entries.
    const int quitY = y + height * 9 / 10;
    shell("xdotool mousemove " + std::to_string(x + width / 2) + " " + std::to_string(quitY) +
          " mouseup 3");
    const ProcessResult result = finish();
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.output, "");
    // Quitting does not give the pointer back.
    EXPECT_TRUE(pointerAt(x + width / 2, quitY));
}

} // namespace
