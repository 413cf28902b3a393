// The settings in a real window: the field of view read back from the projection, the F2 panel
// through the real callbacks (keys, clicks, the file written), what the panel draws, vsync read
// back from GLX, and the help's text size.
#include "app/callbacks.h"
#include "app/gl_state.h"
#include "app/settings.h"
#include "app/settings_file.h"
#include "app/settings_effects.h"
#include "app/settings_menu.h"
#include "frame/overlay.h"
#include "frame/settings_panel.h"
#include "nav/camera.h"
#include "nav/walk.h"
#include "support/gl_test.h"
#include "support/panel_text.h"
#include "support/process.h"
#include "support/settings_reset.h"

#include <GL/freeglut.h>
#include <GL/glx.h>
#include <cmath>

namespace {

constexpr double PI = 3.14159265358979323846;

// What gluPerspective puts in the projection for a vertical field of view, 640 x 480, near 0.1
// and far 100: the test's own arithmetic.
std::vector<float> perspective(double degrees) {
    const double f = 1.0 / std::tan(degrees * PI / 360.0);
    const double aspect = 640.0 / 480.0, zNear = 0.1, zFar = 100.0;
    std::vector<float> m(16, 0.0f);
    m[0] = static_cast<float>(f / aspect);
    m[5] = static_cast<float>(f);
    m[10] = static_cast<float>((zFar + zNear) / (zNear - zFar));
    m[11] = -1.0f;
    m[14] = static_cast<float>(2.0 * zFar * zNear / (zNear - zFar));
    return m;
}

void expectProjection(double degrees) {
    const std::vector<float> expected = perspective(degrees);
    const std::vector<float> actual = getFloats(GL_PROJECTION_MATRIX, 16);
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-5) << "element " << i << " at " << degrees;
}

// Settings as the program starts with them: a file of the test's own, with what it holds, then
// their effects.
void startWithFile(const std::string &path, const std::vector<std::string> &sets = {}) {
    resetSettings();
    useSettingsFile(path.c_str());
    for (const std::string &set : sets) {
        std::string error;
        ASSERT_TRUE(addSettingOverride(set.c_str(), &error)) << error;
    }
    loadSettings();
    applySettingsAtStart();
}

// Down in the open panel until the row of the setting is chosen, from wherever the panel was left.
// The panel shows the chosen row in gold, its label first, under its heading.
bool chosen(const std::string &name) { return panelChoiceIsSetting(findSetting(name)); }

void chooseRow(const std::string &name) {
    for (int i = 0; i < SETTING_COUNT && !chosen(name); ++i)
        onAppSpecialKey(GLUT_KEY_DOWN, 0, 0);
    ASSERT_TRUE(chosen(name)) << chosenPanelLine();
}

// While a key row waits, the panel's hint asks for the key.
bool takingKey() {
    for (const DrawnLine &line : drawnPanelLines())
        if (line.text.rfind("Press the key for ", 0) == 0) return true;
    return false;
}

class SettingsWindow : public GlTest {
  protected:
    void SetUp() override {
        GlTest::SetUp();
        path = makeTempDir() + "/settings.ini";
        glViewport(0, 0, 640, 480);
    }
    void TearDown() override {
        closeSettingsPanel();
        glViewport(0, 0, 640, 480);
        resetSettings();
        applySettingsAtStart();
        onReshape(640, 480);
    }
    std::string path;
};

TEST_F(SettingsWindow, NoFileLeavesTodaysProjectionAndSaysNothing) {
    setenv("XDG_CONFIG_HOME", makeTempDir().c_str(), 1);
    resetSettings();
    testing::internal::CaptureStderr();
    loadSettings();
    onReshape(640, 480);
    applySettingsAtStart();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    expectProjection(45.0);
    EXPECT_EQ(overlayTextSize(640, 480), 12);
}

TEST_F(SettingsWindow, FieldOfViewReachesTheProjection) {
    for (double degrees : {30.0, 45.0, 72.5, 100.0}) {
        char set[64];
        snprintf(set, sizeof set, "view.field_of_view=%g", degrees);
        startWithFile(path, {set});
        onReshape(640, 480);
        expectProjection(degrees);
    }
}

TEST_F(SettingsWindow, F2OpensThePanelWhereRightChangesAndSavesAndEscapeCloses) {
    writeFile(path, "# mine\n[mouse]\ninvert = true\n");
    startWithFile(path);
    onReshape(640, 480);
    placeCamera({0.0f, 1.5f, 8.0f, 0.0f, 0.0f});
    onAppSpecialKey(GLUT_KEY_F2, 0, 0);
    ASSERT_TRUE(settingsPanelOpen());
    ASSERT_TRUE(settingsPanelShown());
    // Down to the field of view; the arrows choose rows and leave the eye where it is.
    ASSERT_NO_FATAL_FAILURE(chooseRow("view.field_of_view"));
    onAppKey('g', 0, 0);
    EXPECT_FALSE(inWalkMode()) << "keys go to the panel while it is open";
    onAppSpecialKey(GLUT_KEY_RIGHT, 0, 0);
    expectProjection(50.0);
    EXPECT_EQ(readFile(path), "# mine\n[mouse]\ninvert = true\n\n[view]\nfield_of_view = 50\n");
    EXPECT_EQ(camera.z, 8.0f);
    EXPECT_EQ(camera.yaw, 0.0f);
    // Escape closes the panel; the test process is still here, so it did not quit.
    onAppKey(27, 0, 0);
    EXPECT_FALSE(settingsPanelOpen());
    EXPECT_FALSE(settingsPanelShown());
    // Closed, the arrows walk again.
    onAppSpecialKey(GLUT_KEY_UP, 0, 0);
    EXPECT_LT(camera.z, 8.0f);
    // F2 opens it and closes it.
    onAppSpecialKey(GLUT_KEY_F2, 0, 0);
    EXPECT_TRUE(settingsPanelOpen());
    onAppSpecialKey(GLUT_KEY_F2, 0, 0);
    EXPECT_FALSE(settingsPanelOpen());
}

// At 640 x 480 the rows are 12 pixels high and the first starts 34 pixels from the top (a
// margin of 10, the title and a blank line); a click chooses a row, a second one changes it.
TEST_F(SettingsWindow, AClickChoosesARowAndASecondChangesIt) {
    startWithFile(path);
    openSettingsPanel();
    ASSERT_NO_FATAL_FAILURE(chooseRow("mouse.sensitivity"));
    const int invertRow = 1; // mouse.invert, second in the panel
    const int x = 60, y = 34 + invertRow * 12 + 6;
    onAppMouseButton(GLUT_LEFT_BUTTON, GLUT_DOWN, x, y);
    EXPECT_TRUE(chosen("mouse.invert")) << chosenPanelLine();
    EXPECT_EQ(settingText(findSetting("mouse.invert")), "true");
    onAppMouseButton(GLUT_LEFT_BUTTON, GLUT_UP, x, y);
    onAppMouseButton(GLUT_LEFT_BUTTON, GLUT_DOWN, x, y);
    EXPECT_EQ(settingText(findSetting("mouse.invert")), "false");
    EXPECT_EQ(readFile(path), "[mouse]\ninvert = false\n");
    // Outside the rows nothing happens.
    onAppMouseButton(GLUT_LEFT_BUTTON, GLUT_DOWN, 600, 470);
    EXPECT_TRUE(chosen("mouse.invert")) << chosenPanelLine();
}

// A key row takes the next key pressed, in the file and in the bindings: one that another
// action has is named and left, one with no name is refused, Escape gives up, Delete gives the
// layout's keys back.
TEST_F(SettingsWindow, AKeyRowTakesTheNextKeyUnlessAnotherActionHasIt) {
    startWithFile(path);
    placeCamera({0.0f, 1.5f, 8.0f, 0.0f, 0.0f});
    onAppSpecialKey(GLUT_KEY_F2, 0, 0);
    ASSERT_NO_FATAL_FAILURE(chooseRow("keys.step_left"));
    onAppKey('\r', 0, 0);
    ASSERT_TRUE(takingKey());
    onAppKey('a', 0, 0); // the program's look up
    EXPECT_TRUE(takingKey());
    EXPECT_TRUE(panelShowsLine("A is Look up's key; press another"));
    // Step left would answer to n as well as N, and n fires.
    onAppKey('N', 0, 0);
    EXPECT_TRUE(panelShowsLine("N is Fire's key; press another"));
    onAppSpecialKey(GLUT_KEY_F5, 0, 0);
    EXPECT_TRUE(takingKey());
    EXPECT_TRUE(panelShowsLine("That key cannot be bound; press another"));
    onAppKey(27, 0, 0);
    EXPECT_FALSE(takingKey());
    EXPECT_TRUE(settingsPanelOpen()) << "Escape gave up the wait only";
    EXPECT_EQ(readFile(path), "");

    onAppKey('\r', 0, 0);
    onAppKey('k', 0, 0);
    EXPECT_FALSE(takingKey());
    EXPECT_TRUE(panelShowsLine("Step left: K"));
    ASSERT_NO_FATAL_FAILURE(chooseRow("keys.look_up"));
    onAppKey(' ', 0, 0);
    onAppSpecialKey(GLUT_KEY_HOME, 0, 0);
    EXPECT_EQ(readFile(path), "[keys]\nstep_left = k\nlook_up = Home\n");
    onAppKey(27, 0, 0);
    ASSERT_FALSE(settingsPanelOpen());

    // The new keys do their actions; the old step-left key does nothing now.
    onAppKey('w', 0, 0);
    EXPECT_EQ(camera.x, 0.0f);
    onAppKey('k', 0, 0);
    EXPECT_LT(camera.x, 0.0f);
    EXPECT_EQ(camera.z, 8.0f);
    onAppSpecialKey(GLUT_KEY_HOME, 0, 0);
    EXPECT_GT(camera.pitch, 0.0f);

    onAppSpecialKey(GLUT_KEY_F2, 0, 0);
    ASSERT_NO_FATAL_FAILURE(chooseRow("keys.step_left"));
    onAppKey(127, 0, 0);
    EXPECT_EQ(readFile(path), "[keys]\nstep_left = \nlook_up = Home\n");
    EXPECT_FALSE(takingKey());
    onAppKey(27, 0, 0);
    const float x = camera.x;
    onAppKey('w', 0, 0);
    EXPECT_LT(camera.x, x) << "w steps left again";
}

// Light on the panel's chosen row: its gold, as the glyphs' white texture keeps it.
int chosenRowPixels(int width, int height) {
    const std::vector<unsigned char> p = readBackPixels(0, 0, width, height);
    int count = 0;
    for (size_t i = 0; i < p.size(); i += 4)
        count += p[i] > 230 && p[i + 1] > 190 && p[i + 1] < 235 && p[i + 2] < 140;
    return count;
}

// At 640 x 480 the whole panel lies inside the window; in a window too short for every row it
// still does, with the chosen row among those shown; at 1280 x 960 it is the same drawing twice
// as large, as F1's help grows.
TEST_F(SettingsWindow, PanelFitsAt640x480AndGrowsWithTheWindow) {
    startWithFile(path);
    openSettingsPanel();
    const auto draw = [](int width, int height) {
        glViewport(0, 0, width, height);
        return captureWindowFeedback(drawSettingsPanel).polygons;
    };
    const auto expectInside = [](const std::vector<FbPolygon> &drawn, int width, int height) {
        ASSERT_GT(drawn.size(), 200u) << "the rows' glyphs";
        const Bounds b = boundsOf(drawn);
        EXPECT_GE(b.minX, 0.0f);
        EXPECT_GE(b.minY, 0.0f);
        EXPECT_LE(b.maxX, width);
        EXPECT_LE(b.maxY, height);
    };
    const std::vector<FbPolygon> small = draw(640, 480);
    ASSERT_NO_FATAL_FAILURE(expectInside(small, 640, 480));
    const std::vector<FbPolygon> large = draw(1280, 960);
    ASSERT_EQ(large.size(), small.size());
    for (size_t i = 0; i < small.size(); ++i) {
        ASSERT_EQ(large[i].size(), small[i].size());
        // A bold glyph's second copy sits one pixel over at any size.
        for (size_t v = 0; v < small[i].size(); ++v) {
            EXPECT_NEAR(large[i][v].x, 2 * small[i][v].x, 1.01) << "polygon " << i;
            EXPECT_NEAR(large[i][v].y, 2 * small[i][v].y, 1.01) << "polygon " << i;
        }
    }
    for (const char *chosen : {"mouse.sensitivity", "walk.start"}) {
        ASSERT_NO_FATAL_FAILURE(chooseRow(chosen));
        ASSERT_NO_FATAL_FAILURE(expectInside(draw(640, 300), 640, 300));
        glClear(GL_COLOR_BUFFER_BIT);
        drawSettingsPanel();
        EXPECT_GT(chosenRowPixels(640, 300), 20) << chosen << " shown";
    }
    glViewport(0, 0, 640, 480);
}

// A failed write leaves the panel open with the reason on it.
TEST_F(SettingsWindow, AFailedSaveIsShownInThePanel) {
    const std::string folder = makeTempDir();
    const std::string blocked = folder + "/file/settings.ini"; // "file" is not a folder
    writeFile(folder + "/file", "");
    startWithFile(blocked);
    openSettingsPanel();
    ASSERT_NO_FATAL_FAILURE(chooseRow("mouse.sensitivity"));
    testing::internal::CaptureStderr();
    onAppSpecialKey(GLUT_KEY_RIGHT, 0, 0);
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(errors.rfind("super-vorandel: cannot save the settings to " + blocked + ": ", 0), 0u)
        << errors;
    EXPECT_TRUE(settingsPanelOpen());
    EXPECT_EQ(settingText(findSetting("mouse.sensitivity")), "0.55") << "still in force";
}

// The panel darkens its area, writes bright text on it, and leaves the rest of the frame alone.
TEST_F(SettingsWindow, PanelDrawsOverTheFrameAndPutsTheStateBack) {
    startWithFile(path);
    glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glEnable(GL_LIGHTING);
    glEnable(GL_DEPTH_TEST);
    const std::vector<float> projection = getFloats(GL_PROJECTION_MATRIX, 16);
    openSettingsPanel();
    drawSettingsPanel();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_EQ(getInteger(GL_MATRIX_MODE), GL_MODELVIEW);
    EXPECT_EQ(getFloats(GL_PROJECTION_MATRIX, 16), projection);

    // The rows' band: dark panel with light glyphs in it.
    const std::vector<unsigned char> rows = readBackPixels(10, 150, 400, 250);
    int dark = 0, light = 0;
    for (size_t i = 0; i < rows.size(); i += 4) {
        const int sum = rows[i] + rows[i + 1] + rows[i + 2];
        if (sum < 3 * 128) ++dark;
        if (sum > 3 * 180) ++light;
    }
    EXPECT_GT(dark, 400 * 250 / 2);
    EXPECT_GT(light, 500);
    // Beyond the panel's right edge the frame shows as it was.
    const std::vector<unsigned char> beyond = readBackPixels(620, 0, 20, 480);
    for (size_t i = 0; i < beyond.size(); i += 4)
        ASSERT_EQ(beyond[i] + beyond[i + 1] + beyond[i + 2], 3 * 255) << "pixel " << i / 4;
}

// The help's text size: today's 12 up to 640 x 480, whole multiples beyond, or as set.
TEST_F(SettingsWindow, HelpTextGrowsWithTheWindowOrTakesTheSetSize) {
    struct SizeCase {
        int set; // 0: auto
        int width, height, size;
    };
    const SizeCase CASES[] = {
        {0, 640, 480, 12},   {0, 320, 240, 12},   {0, 1279, 960, 12}, {0, 1280, 960, 24},
        {0, 1920, 1080, 24}, {0, 2560, 1440, 36}, {20, 640, 480, 20}, {20, 1920, 1080, 20},
    };
    for (const SizeCase &c : CASES) {
        startWithFile(path, {"view.overlay_text=" + (c.set ? std::to_string(c.set) : "auto")});
        applySettingsAtStart();
        EXPECT_EQ(overlayTextSize(c.width, c.height), c.size) << c.width << "x" << c.height;
    }
}

// The swap interval GLX reports for the window after each vsync setting; where the display has
// neither swap-control extension, the one note on standard error instead.
TEST_F(SettingsWindow, VsyncSetsTheSwapIntervalOrSaysWhyNot) {
    Display *display = glXGetCurrentDisplay();
    const GLXDrawable drawable = glXGetCurrentDrawable();
    const std::string extensions = glXQueryExtensionsString(display, DefaultScreen(display));
    const bool readable = extensions.find("GLX_EXT_swap_control ") != std::string::npos;
    const bool settable = readable || extensions.find("GLX_MESA_swap_control") != std::string::npos;
    struct VsyncCase {
        const char *value;
        unsigned int interval;
    };
    for (const VsyncCase &c : {VsyncCase{"off", 0}, VsyncCase{"on", 1}, VsyncCase{"off", 0}}) {
        startWithFile(path, {std::string("display.vsync=") + c.value});
        testing::internal::CaptureStderr();
        applySettingsAtStart();
        const std::string errors = testing::internal::GetCapturedStderr();
        if (!settable) {
            EXPECT_EQ(errors, std::string("super-vorandel: display.vsync = ") + c.value +
                                  " needs GLX_EXT_swap_control or GLX_MESA_swap_control, which "
                                  "this display has not; left to the driver\n");
            continue;
        }
        EXPECT_EQ(errors, "");
        if (!readable) continue;
        unsigned int interval = 99;
        glXQueryDrawable(display, drawable, GLX_SWAP_INTERVAL_EXT, &interval);
        EXPECT_EQ(interval, c.interval) << c.value;
    }
    // Left to the driver, nothing is said.
    startWithFile(path, {"display.vsync=driver"});
    testing::internal::CaptureStderr();
    applySettingsAtStart();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

} // namespace
