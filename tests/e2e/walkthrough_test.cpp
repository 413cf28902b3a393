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

std::string shell(const std::string &command) {
    std::string output;
    if (FILE *pipe = popen(command.c_str(), "r")) {
        char buffer[256];
        while (fgets(buffer, sizeof buffer, pipe))
            output += buffer;
        pclose(pipe);
    }
    return output;
}

void pause(int milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

bool pointerAt(int x, int y) {
    const PointerPosition at = queryPointer();
    return at.x == x && at.y == y;
}

// Waits up to ten seconds for a condition the program brings about.
template <typename Condition> bool eventually(Condition condition) {
    for (int i = 0; i < 500; ++i) {
        if (condition()) return true;
        pause(20);
    }
    return false;
}

using Picture = std::vector<unsigned char>;

Picture screenshot() { return grabScreen(0, 0, WIDTH, HEIGHT); }

// Share of pixels that differ noticeably between two pictures, counted where mask is set.
double changed(const Picture &a, const Picture &b, const std::vector<bool> &mask) {
    int counted = 0, differing = 0;
    for (size_t pixel = 0; pixel < mask.size(); ++pixel) {
        if (!mask[pixel]) continue;
        ++counted;
        int difference = 0;
        for (int c = 0; c < 3; ++c)
            difference += std::abs(a[pixel * 3 + c] - b[pixel * 3 + c]);
        if (difference > 24) ++differing;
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
        ASSERT_TRUE(eventually([&] {
            window = shell("xdotool search --name '^Super Vorandel$' | head -1");
            return !window.empty();
        })) << "no window";
        window.pop_back();
        // Start-up ends with the pointer captured at the window's centre.
        ASSERT_TRUE(eventually([] { return pointerAt(320, 240); })) << "no capture";
        shell("xdotool windowfocus --sync " + window);
        settle();
    }

    void TearDown() override {
        if (program > 0) waitProcess(program, 0.0); // kills it if a test left it running
    }

    // Lets the program draw a few frames after the last input.
    void settle() { pause(400); }

    ProcessResult finish(double timeoutSeconds = 10.0) {
        ProcessResult result = waitProcess(program, timeoutSeconds);
        program = 0;
        result.output = readFile(outputPath);
        return result;
    }

    void keys(const std::string &names) {
        shell("xdotool key --delay 30 " + names);
        settle();
    }

    // Pixels that stay the same while nothing is pressed: everything but the animation.
    std::vector<bool> stillPixels(const Picture &first) {
        std::vector<bool> mask(WIDTH * HEIGHT, true);
        for (int shot = 0; shot < 4; ++shot) {
            pause(150);
            const Picture next = screenshot();
            for (size_t pixel = 0; pixel < mask.size(); ++pixel)
                for (int c = 0; c < 3; ++c)
                    if (std::abs(first[pixel * 3 + c] - next[pixel * 3 + c]) > 24)
                        mask[pixel] = false;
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
        keys(move.there);
        const double there = changed(start, screenshot(), still);
        EXPECT_GT(there, 0.10);
        keys(move.back);
        const double back = changed(start, screenshot(), still);
        EXPECT_LT(back, 0.01);
    }
}

TEST_F(Walkthrough, TurningLeftMovesThePictureRight) {
    const Picture start = screenshot();
    const std::vector<bool> still = stillPixels(start);
    keys("Left Left Left Left Left Left Left Left Left Left");
    const Picture turned = screenshot();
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

TEST_F(Walkthrough, LowerCaseNShootsOnceUpperCaseNever) {
    keys("N N N");
    keys("n");
    keys("N");
    keys("Escape");
    const ProcessResult result = finish();
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.output, "tir est false\n");
}

TEST_F(Walkthrough, EscapeGivesThePointerBackAndEndsWithStatusZero) {
    keys("Escape");
    const ProcessResult result = finish();
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.signal, 0);
    EXPECT_TRUE(pointerAt(0, 0));
}

TEST_F(Walkthrough, LeftClickShowsTheCursorAtTheTopLeftCorner) {
    EXPECT_TRUE(cursorHidden());
    shell("xdotool click 1");
    EXPECT_TRUE(eventually([] { return pointerAt(0, 0); }));
    EXPECT_FALSE(cursorHidden());
    // Released, moving the mouse leaves it where it is put.
    shell("xdotool mousemove 100 50");
    pause(300);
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
