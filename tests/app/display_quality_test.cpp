// The display settings for weak machines: the window's samples a pixel, the frame without its
// mirror pass, and the hall drawn at a share of the window's pixels.
#include "app/callbacks.h"
#include "app/gl_state.h"
#include "app/settings.h"
#include "app/settings_effects.h"
#include "app/settings_file.h"
#include "app/startup.h"
#include "frame/compose.h"
#include "frame/tick.h"
#include "nav/camera.h"
#include "scene/init.h"
#include "scene/materials.h"
#include "support/gl_test.h"
#include "support/process.h"
#include "support/settings_reset.h"

#include <GL/freeglut.h>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {

constexpr int WIDTH = 640;
constexpr int HEIGHT = 480;

using Frame = std::vector<unsigned char>; // RGBA, rows bottom-up

// Settings as the program starts with them: no file, these --set lines, then their effects.
void startWith(const std::vector<std::string> &sets) {
    resetSettings();
    useSettingsFile((makeTempDir() + "/settings.ini").c_str());
    for (const std::string &set : sets) {
        std::string error;
        ASSERT_TRUE(addSettingOverride(set.c_str(), &error)) << error;
    }
    loadSettings();
    applySettingsAtStart();
}

// --- display.antialias: a child of this test program opens the program's window as start-up
// does, with the setting given, and prints the samples a pixel GL reports.

constexpr const char *CHILD_SETTING = "VORANDEL_TEST_ANTIALIAS";

TEST(AntialiasChild, DISABLED_PrintsTheWindowsSamples) {
    const char *value = getenv(CHILD_SETTING);
    ASSERT_NE(value, nullptr);
    std::string error;
    ASSERT_TRUE(addSettingOverride(value, &error)) << error;
    useSettingsFile((makeTempDir() + "/settings.ini").c_str());
    loadSettings();
    int argc = 1;
    char name[] = "display_quality_test";
    char *argv[] = {name, nullptr};
    glutInit(&argc, argv);
    startProgram();
    GLint buffers = -1, samples = -1;
    glGetIntegerv(GL_SAMPLE_BUFFERS, &buffers);
    glGetIntegerv(GL_SAMPLES, &samples);
    printf("samples %d %d\n", buffers, samples);
    fflush(stdout);
}

struct AntialiasCase {
    const char *name;
    std::vector<std::string> sets;
    int sampleBuffers, fewestSamples, mostSamples;
};

// Mesa's software driver under Xvfb grants the four samples freeglut asks for by default; asked
// for two, a driver grants the fewest it has of at least two (this one has only four).
const AntialiasCase ANTIALIAS_CASES[] = {
    {"Default", {}, 1, 4, 4},
    {"Auto", {"display.antialias=auto"}, 1, 4, 4},
    {"Off", {"display.antialias=off"}, 0, 0, 0},
    {"Two", {"display.antialias=2"}, 1, 2, 4},
    {"Four", {"display.antialias=4"}, 1, 4, 4},
};

TEST(Antialias, TheWindowHasTheSamplesTheSettingAsks) {
    char self[4096];
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    ASSERT_GT(length, 0);
    self[length] = '\0';
    for (const AntialiasCase &c : ANTIALIAS_CASES) {
        SCOPED_TRACE(c.name);
        const std::string set = c.sets.empty() ? "mouse.invert=true" : c.sets[0];
        const ProcessResult run =
            runProcess({"/usr/bin/env", std::string(CHILD_SETTING) + "=" + set, self,
                        "--gtest_also_run_disabled_tests",
                        "--gtest_filter=AntialiasChild.DISABLED_PrintsTheWindowsSamples"},
                       VORANDEL_SOURCE_DIR, 60);
        ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
        int buffers = -1, samples = -1;
        const size_t at = run.output.find("samples ");
        ASSERT_NE(at, std::string::npos) << run.output;
        ASSERT_EQ(sscanf(run.output.c_str() + at, "samples %d %d", &buffers, &samples), 2);
        EXPECT_EQ(buffers, c.sampleBuffers);
        EXPECT_GE(samples, c.fewestSamples);
        EXPECT_LE(samples, c.mostSamples);
    }
}

// --- display.reflection and display.render_scale, drawn in the test's window.

// Before the exhibits, looking down at the floor, which fills the lower part of the picture
// with the exhibits' reflections in it.
constexpr Camera OVER_THE_FLOOR = {0, 1.5f, -1, 0, -15};

class DisplayQuality : public SceneTest {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        initGlState(WIDTH, HEIGHT);
        onReshape(WIDTH, HEIGHT);
        resetAnimation();
    }
    void TearDown() override { startWith({}); }

    static Frame render(const Camera &eye) {
        placeCamera(eye);
        onDisplay();
        return readBackPixels(0, 0, WIDTH, HEIGHT);
    }
};

// The view as the test writes it: turned by the pitch, then the heading, then moved to the eye.
void applyTestView(const Camera &eye) {
    glLoadIdentity();
    glRotatef(-eye.pitch, 1, 0, 0);
    glRotatef(-eye.yaw, 0, 1, 0);
    glTranslatef(-eye.x, -eye.y, -eye.z);
}

std::vector<float> readDepth() {
    std::vector<float> depth(static_cast<size_t>(WIDTH) * HEIGHT);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, WIDTH, HEIGHT, GL_DEPTH_COMPONENT, GL_FLOAT, depth.data());
    return depth;
}

int colourDifference(const Frame &a, const Frame &b, size_t pixel) {
    int d = 0;
    for (int c = 0; c < 3; ++c)
        d = std::max(d, std::abs(a[pixel * 4 + c] - b[pixel * 4 + c]));
    return d;
}

TEST_F(DisplayQuality, ReflectionOffDrawsTheFloorOpaqueOverTheClearColour) {
    startWith({});
    const Frame withMirror = render(OVER_THE_FLOOR);
    startWith({"display.reflection=off"});
    const Frame plain = render(OVER_THE_FLOOR);
    const std::vector<float> plainDepth = readDepth();

    // The oracle: the floor alone, lit as the room is, unblended over the cleared window. The
    // floor list sits 40 units along z, as the building list places it.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glPushMatrix();
    applyTestView(OVER_THE_FLOOR);
    glLightfv(GL_LIGHT0, GL_POSITION, light0Position);
    glTranslatef(0.0f, 0.0f, 40.0f);
    applyMaterialSet(MAT_WHITE_TRANSLUCENT);
    glCallList(LIST_FLOOR);
    glPopMatrix();
    const Frame floor = readBackPixels(0, 0, WIDTH, HEIGHT);
    const std::vector<float> floorDepth = readDepth();

    // Where the floor is the nearest surface of the frame, away from its edges (where the
    // samples of a pixel mix the floor with what covers it).
    int floorPixels = 0, unlike = 0, reflected = 0;
    for (int y = 1; y < HEIGHT - 1; ++y)
        for (int x = 1; x < WIDTH - 1; ++x) {
            bool inside = true;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const size_t p = static_cast<size_t>(y + dy) * WIDTH + x + dx;
                    inside = inside && floorDepth[p] < 1.0f &&
                             std::fabs(floorDepth[p] - plainDepth[p]) < 1e-5f;
                }
            if (!inside) continue;
            const size_t pixel = static_cast<size_t>(y) * WIDTH + x;
            ++floorPixels;
            if (colourDifference(plain, floor, pixel) > 1) ++unlike;
            if (colourDifference(withMirror, floor, pixel) > 2) ++reflected;
        }
    // The floor fills most of the lower half of this view.
    EXPECT_GT(floorPixels, WIDTH * HEIGHT / 4);
    EXPECT_EQ(unlike, 0) << "of " << floorPixels << " floor pixels";
    // With the mirror, the same pixels are the floor at 70 % over the reflection: none is the
    // opaque floor alone.
    EXPECT_GT(reflected, floorPixels * 9 / 10);
}

bool anyBelow(const std::vector<FbPolygon> &polygons, float y) {
    for (const FbPolygon &polygon : polygons)
        for (const FbVertex &v : polygon)
            if (v.y < y) return true;
    return false;
}

TEST_F(DisplayQuality, ReflectionOffSendsNoMirrorPass) {
    placeCamera({0, 1.5f, 8, 0, 0});
    const auto frame = [] { drawFrame(); };
    startWith({});
    const std::vector<FbPolygon> both = captureFeedback(frame);
    startWith({"display.reflection=false"});
    const std::vector<FbPolygon> upright = captureFeedback(frame);
    // The mirror pass is the hall scaled by -1 in y: everything it sends lies under the floor,
    // and it sends as much as the upright pass.
    EXPECT_TRUE(anyBelow(both, -0.01f));
    EXPECT_FALSE(anyBelow(upright, -0.001f));
    EXPECT_GT(upright.size(), both.size() * 4 / 10);
    EXPECT_LT(upright.size(), both.size() * 6 / 10);
    // On again from the panel: the mirror is back.
    ASSERT_TRUE(stepSetting(SET_DISPLAY_REFLECTION, 1));
    applySettingChange(SET_DISPLAY_REFLECTION);
    EXPECT_EQ(captureFeedback(frame).size(), both.size());
}

struct ScaleCase {
    const char *value;
    int drawnWidth, drawnHeight; // the hall's own pixels, before they are stretched
    double meanDifference;       // most of the mean difference from the full picture, of 255
};

// Shares that divide the window evenly and ones that do not (0.3 of 640 x 480 is 192 x 144,
// 0.7 is 448 x 336).
const ScaleCase SCALE_CASES[] = {{"0.5", 320, 240, 14},
                                 {"0.25", 160, 120, 20},
                                 {"0.3", 192, 144, 18},
                                 {"0.7", 448, 336, 12},
                                 {"0.75", 480, 360, 12}};

// Columns (or rows) of the picture where a new value starts, over the whole picture.
std::vector<int> steps(const Frame &f, bool alongX) {
    const int length = alongX ? WIDTH : HEIGHT, across = alongX ? HEIGHT : WIDTH;
    std::vector<int> changes;
    for (int i = 1; i < length; ++i) {
        bool changed = false;
        for (int j = 0; j < across && !changed; ++j) {
            const size_t a =
                alongX ? static_cast<size_t>(j) * WIDTH + i : static_cast<size_t>(i) * WIDTH + j;
            const size_t b = alongX ? a - 1 : a - WIDTH;
            for (int c = 0; c < 3; ++c)
                changed = changed || f[a * 4 + c] != f[b * 4 + c];
        }
        if (changed) changes.push_back(i);
    }
    return changes;
}

TEST_F(DisplayQuality, RenderScaleDrawsFewerPixelsStretchedOverTheWindow) {
    const Camera eye = {0, 1.5f, 8, 0, 0};
    startWith({});
    const Frame full = render(eye);
    // Every pixel its own: values change from one column and one row to the next nearly
    // everywhere.
    EXPECT_GT(steps(full, true).size(), WIDTH * 9 / 10);
    EXPECT_GT(steps(full, false).size(), HEIGHT * 9 / 10);
    GLint viewport[4];
    for (const ScaleCase &c : SCALE_CASES) {
        SCOPED_TRACE(c.value);
        startWith({std::string("display.render_scale=") + c.value});
        const Frame scaled = render(eye);
        // At most as many distinct columns and rows as the hall was drawn with.
        EXPECT_LE(steps(scaled, true).size(), static_cast<size_t>(c.drawnWidth));
        EXPECT_LE(steps(scaled, false).size(), static_cast<size_t>(c.drawnHeight));
        EXPECT_GT(steps(scaled, true).size(), static_cast<size_t>(c.drawnWidth) * 8 / 10);
        // The same hall: on average close to the full picture (its textures are fine-grained, so
        // even three quarters of the pixels differ by some 10 of 255 on average).
        double sum = 0;
        for (size_t p = 0; p < full.size() / 4; ++p)
            sum += colourDifference(full, scaled, p);
        EXPECT_LT(sum / (full.size() / 4), c.meanDifference);
        // The window's viewport is back for what follows the hall (the help, the panel).
        glGetIntegerv(GL_VIEWPORT, viewport);
        EXPECT_EQ(viewport[2], WIDTH);
        EXPECT_EQ(viewport[3], HEIGHT);
        expectRestingState();
    }
}

} // namespace
