// F12: the PNG holds exactly the back buffer as it was before the swap, its name follows the
// rule and never replaces a file, and a folder that cannot be written costs one line.
#include "frame/compose.h"
#include "frame/screenshot.h"
#include "nav/camera.h"
#include "support/gl_test.h"
#include "support/png_file.h"
#include "support/process.h"

#include <GL/glut.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <set>

namespace fs = std::filesystem;

namespace {

// The RGB of back-buffer pixels read bottom-up, turned top-down as a PNG stores them.
std::vector<unsigned char> topDownRgb(const std::vector<unsigned char> &rgbaBottomUp, int width,
                                      int height) {
    std::vector<unsigned char> rgb;
    for (int row = height - 1; row >= 0; --row)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < 3; ++c)
                rgb.push_back(rgbaBottomUp[static_cast<size_t>((row * width + x) * 4 + c)]);
    return rgb;
}

std::string printedBy(const std::function<void()> &action) {
    testing::internal::CaptureStdout();
    action();
    fflush(stdout);
    return testing::internal::GetCapturedStdout();
}

class Screenshot : public GlTest {
  protected:
    void SetUp() override {
        GlTest::SetUp();
        saved = fs::current_path();
        folder = makeTempDir();
        fs::current_path(folder);
        glViewport(0, 0, 640, 480);
    }
    void TearDown() override { fs::current_path(saved); }

    // A picture no two rows or columns of which are alike: a pattern of coloured rectangles.
    static void drawPattern() {
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0.1f, 0.2f, 0.3f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glEnable(GL_SCISSOR_TEST);
        for (int i = 0; i < 40; ++i) {
            glScissor(i * 15, i * 11, 37 + i, 23 + 2 * i);
            glClearColor(static_cast<float>(i % 7) / 7.0f, static_cast<float>(i % 5) / 5.0f,
                         static_cast<float>(i % 3) / 3.0f, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT);
        }
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    }

    fs::path saved;
    std::string folder;
};

TEST_F(Screenshot, PngHoldsTheBackBufferPixelForPixel) {
    drawPattern();
    const std::vector<unsigned char> backBuffer = readBackPixels(0, 0, 640, 480);
    requestScreenshot();
    std::string printed;
    bool written = false;
    printed = printedBy([&] { written = saveRequestedScreenshot(); });
    ASSERT_TRUE(written);
    EXPECT_FALSE(screenshotRequested());
    ASSERT_EQ(printed.rfind("saved super-vorandel-", 0), 0u) << printed;
    const std::string name = printed.substr(6, printed.size() - 7);
    const Png png = readPng(folder + "/" + name);
    ASSERT_EQ(png.width, 640);
    ASSERT_EQ(png.height, 480);
    EXPECT_TRUE(png.rgb == topDownRgb(backBuffer, 640, 480)) << "pixels differ";
}

// Through the real frame: the file is written between the last drawing and the swap, so it
// shows the scene and not the cleared or swapped-out buffer.
TEST_F(Screenshot, FrameSavesItsPictureBeforeTheSwap) {
    fs::current_path(saved); // the scene's pictures are read from the repository
    loadTestScene();
    fs::current_path(folder);
    placeCamera({0.0f, 1.5f, 8.0f, 0.0f, 0.0f});
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glFrustum(-0.055, 0.055, -0.041, 0.041, 0.1, 100);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(-camera.x, -camera.y, -camera.z);
    requestScreenshot("frame.png");
    const std::string printed = printedBy(drawFrame);
    EXPECT_EQ(printed, "saved frame.png\n");
    const Png png = readPng(folder + "/frame.png");
    ASSERT_EQ(png.width, 640);
    std::set<int> colours;
    for (size_t i = 0; i + 2 < png.rgb.size(); i += 3)
        colours.insert(png.rgb[i] << 16 | png.rgb[i + 1] << 8 | png.rgb[i + 2]);
    EXPECT_GT(colours.size(), 1000u) << "a textured, lit hall, not a cleared buffer";
}

TEST(ScreenshotName, DateTimeThenANumberFromTwo) {
    setenv("TZ", "UTC", 1);
    tzset();
    const std::time_t when = 1767323045; // 2026-01-02 03:04:05 UTC
    EXPECT_EQ(screenshotName(when, 1), "super-vorandel-20260102-030405.png");
    EXPECT_EQ(screenshotName(when, 2), "super-vorandel-20260102-030405-2.png");
    EXPECT_EQ(screenshotName(when, 3), "super-vorandel-20260102-030405-3.png");
    EXPECT_EQ(screenshotName(when, 12), "super-vorandel-20260102-030405-12.png");
}

// Files with the plain name and "-2" already there are kept; the new picture takes "-3".
TEST_F(Screenshot, NeverReplacesAFile) {
    drawPattern();
    for (int attempt = 0; attempt < 3; ++attempt) {
        const std::time_t now = std::time(nullptr);
        const std::string plain = screenshotName(now, 1);
        writeFile(folder + "/" + plain, "keep me");
        writeFile(folder + "/" + screenshotName(now, 2), "keep me too");
        requestScreenshot();
        const std::string printed = printedBy([] { saveRequestedScreenshot(); });
        if (std::time(nullptr) != now) continue; // the second turned over: try again
        EXPECT_EQ(printed, "saved " + screenshotName(now, 3) + "\n");
        EXPECT_EQ(readFile(folder + "/" + plain), "keep me");
        EXPECT_EQ(readFile(folder + "/" + screenshotName(now, 2)), "keep me too");
        EXPECT_EQ(readPng(folder + "/" + screenshotName(now, 3)).width, 640);
        return;
    }
    FAIL() << "the clock turned over on every attempt";
}

// A working directory that is gone cannot be written, even by root: one line, and on we go.
TEST_F(Screenshot, UnwritableFolderCostsOneLineOnStandardError) {
    drawPattern();
    const std::string gone = makeTempDir();
    fs::current_path(gone);
    fs::remove(gone);
    requestScreenshot();
    testing::internal::CaptureStderr();
    std::string printed;
    bool written = true;
    printed = printedBy([&] { written = saveRequestedScreenshot(); });
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(written);
    EXPECT_FALSE(screenshotRequested()) << "not tried again on every frame";
    EXPECT_EQ(printed, "");
    EXPECT_EQ(errors.rfind("super-vorandel: cannot save the screenshot super-vorandel-", 0), 0u)
        << errors;
    EXPECT_NE(errors.find("No such file or directory"), std::string::npos) << errors;
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1);
    EXPECT_EQ(errors.back(), '\n');
}

} // namespace
