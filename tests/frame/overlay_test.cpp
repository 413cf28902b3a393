// The F1 overlay: its text, the frame rate over the last second, what it draws, and the GL state
// it leaves behind.
#include "assets/textures.h"
#include "frame/clock.h"
#include "frame/overlay.h"
#include "nav/camera.h"
#include "nav/walk.h"
#include "support/gl_test.h"
#include "support/process.h"
#include "text/markup.h"
#include "text/messages.h"

#include <GL/glut.h>

#include <map>

namespace {

TEST(OverlayFrameRate, AveragesTheLastSecondOfWallClockTime) {
    FrameTimes ring{};
    EXPECT_EQ(framesPerSecond(ring, 100.0), 0.0);
    // Two seconds at 100 frames a second, then one second at 20: only the last second counts.
    for (int i = 0; i < 200; ++i)
        noteFrameTime(ring, 100.0 + i * 0.01);
    EXPECT_NEAR(framesPerSecond(ring, 101.99), 100.0, 1e-6);
    for (int i = 1; i <= 20; ++i)
        noteFrameTime(ring, 101.99 + i * 0.05);
    EXPECT_NEAR(framesPerSecond(ring, 102.99), 20.0, 1e-6);
    // Nothing drawn for longer than the window: no rate to show.
    EXPECT_EQ(framesPerSecond(ring, 105.0), 0.0);
}

TEST(OverlayFrameRate, KeepsCountingWhenMoreFramesThanTheRingHolds) {
    FrameTimes ring{};
    const int frames = FRAME_TIMES_KEPT + 500;
    for (int i = 0; i < frames; ++i)
        noteFrameTime(ring, 10.0 + i * 1e-4); // 10 000 frames a second
    EXPECT_NEAR(framesPerSecond(ring, 10.0 + (frames - 1) * 1e-4), 10000.0, 1e-3);
}

TEST(OverlayText, ShowsVersionModeRateEyeAndControls) {
    FrameTimes ring{};
    for (int i = 0; i <= 50; ++i)
        noteFrameTime(ring, 7.0 + i * 0.02);
    placeCamera({1.25f, 1.5f, -3.5f, 0.0f, 0.0f});
    const std::string text = overlayText(framesPerSecond(ring, 8.0));
    for (const char *expected : {"Super Vorandel 1.1.0", "Mode\\c(255 255 255) ghost", "50.0 fps",
                                 "x 1.25  y 1.50  z -3.50", "F1 ", "F11 ", "F12 ", "Esc ",
                                 "Up / Down", "Right button", "W / X", "A / Q", "G "})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << " in\n" << text;
    // A print shows at most TEXT_BUFFER_SIZE - 1 characters; the overlay must not be cut, even
    // with a notice below the controls.
    EXPECT_LT(text.size(), static_cast<size_t>(TEXT_BUFFER_SIZE - 1));
    setOverlayNotice("a notice as long as a line of the help can be, 47");
    EXPECT_LT(overlayText(50.0).size(), static_cast<size_t>(TEXT_BUFFER_SIZE - 1));
    setOverlayNotice(nullptr);
    EXPECT_NE(overlayText(0.0).find("-- fps"), std::string::npos);
}

// The last line the program said shows below the controls in the console's words, in lines the
// panel holds: broken at a space, or inside a word longer than a line.
TEST(OverlayMessage, ShowsTheLastLineSaidInTheConsolesWords) {
    EXPECT_EQ(overlayText(0.0).find("cannot save"), std::string::npos);
    testing::internal::CaptureStderr();
    sayMessage(
        "cannot save the screenshot /tmp/pictures-of-the-walk-through-the-stone-hall/shot.png",
        "Permission denied");
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "super-vorandel: cannot save the screenshot "
              "/tmp/pictures-of-the-walk-through-the-stone-hall/shot.png: Permission denied\n");
    const std::string text = overlayText(0.0);
    const std::string shown = "\\c(255 170 120)cannot save the screenshot\n"
                              "/tmp/pictures-of-the-walk-through-the-stone-hal\n"
                              "l/shot.png: Permission denied";
    ASSERT_GE(text.size(), shown.size());
    EXPECT_EQ(text.substr(text.size() - shown.size()), shown) << text;
    // A short one on one line, in place of the last.
    testing::internal::CaptureStderr();
    sayMessage("settings.ini:2", "unknown setting fov, ignored");
    testing::internal::GetCapturedStderr();
    const std::string now = overlayText(0.0);
    const std::string line = "\n\\c(255 170 120)settings.ini:2: unknown setting fov, ignored";
    ASSERT_GE(now.size(), line.size());
    EXPECT_EQ(now.substr(now.size() - line.size()), line) << now;
    EXPECT_EQ(now.find("Permission denied"), std::string::npos);
}

TEST(OverlayToggle, OffAtStartAndSwitchedByEachCall) {
    EXPECT_FALSE(overlayShown());
    toggleOverlay();
    EXPECT_TRUE(overlayShown());
    toggleOverlay();
    EXPECT_FALSE(overlayShown());
}

class OverlayDrawing : public GlTest {};

// A snapshot of the state a frame relies on, read back with glGet.
std::map<std::string, std::vector<double>> glState() {
    std::map<std::string, std::vector<double>> state;
    const auto number = [&](const char *name, GLenum e, int count) {
        std::vector<GLdouble> values(16, 0.0);
        glGetDoublev(e, values.data());
        values.resize(static_cast<size_t>(count));
        state[name] = values;
    };
    const auto flag = [&](const char *name, GLenum e) {
        state[name] = {static_cast<double>(glIsEnabled(e))};
    };
    flag("lighting", GL_LIGHTING);
    flag("light0", GL_LIGHT0);
    flag("depth test", GL_DEPTH_TEST);
    flag("cull face", GL_CULL_FACE);
    flag("texture 2d", GL_TEXTURE_2D);
    flag("alpha test", GL_ALPHA_TEST);
    flag("blend", GL_BLEND);
    flag("normalize", GL_NORMALIZE);
    flag("scissor test", GL_SCISSOR_TEST);
    number("matrix mode", GL_MATRIX_MODE, 1);
    number("modelview", GL_MODELVIEW_MATRIX, 16);
    number("projection", GL_PROJECTION_MATRIX, 16);
    number("modelview depth", GL_MODELVIEW_STACK_DEPTH, 1);
    number("projection depth", GL_PROJECTION_STACK_DEPTH, 1);
    number("depth func", GL_DEPTH_FUNC, 1);
    number("cull face mode", GL_CULL_FACE_MODE, 1);
    number("polygon mode", GL_POLYGON_MODE, 2);
    number("blend src", GL_BLEND_SRC, 1);
    number("blend dst", GL_BLEND_DST, 1);
    number("texture binding", GL_TEXTURE_BINDING_2D, 1);
    number("current colour", GL_CURRENT_COLOR, 4);
    number("scissor box", GL_SCISSOR_BOX, 4);
    number("viewport", GL_VIEWPORT, 4);
    number("unpack alignment", GL_UNPACK_ALIGNMENT, 1);
    number("pack alignment", GL_PACK_ALIGNMENT, 1);
    GLfloat envMode = 0;
    glGetTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &envMode);
    state["texture env mode"] = {envMode};
    return state;
}

// The program's resting state, with a few things set the way a frame may leave them: a bound
// scene texture, a colour, wireframe front faces, a view on the model-view matrix.
void setSceneLikeState() {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ZERO);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glFrustum(-1, 1, -0.75, 0.75, 1, 100);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glRotatef(30.0f, 0.0f, 1.0f, 0.0f);
    glTranslatef(0.0f, -1.5f, -8.0f);
    glPolygonMode(GL_FRONT, GL_LINE);
    glColor4f(0.2f, 0.4f, 0.6f, 0.8f);
    static GLuint sceneTexture = 0;
    if (!sceneTexture) glGenTextures(1, &sceneTexture);
    glBindTexture(GL_TEXTURE_2D, sceneTexture);
    glScissor(3, 4, 50, 60);
    glViewport(0, 0, 640, 480);
}

TEST_F(OverlayDrawing, NamesWalkModeOnceEntered) {
    // The building's world is data, so no scene is needed.
    placeCamera({1.25f, 1.5f, -3.5f, 0.0f, 0.0f});
    enterWalkMode(programSeconds());
    ASSERT_TRUE(inWalkMode());
    EXPECT_NE(overlayText(8.0).find("Mode\\c(255 255 255) walk"), std::string::npos);
    leaveWalkMode(programSeconds());
    EXPECT_NE(overlayText(8.0).find("Mode\\c(255 255 255) ghost"), std::string::npos);
}

TEST_F(OverlayDrawing, LeavesEveryStateAsItFoundIt) {
    setSceneLikeState();
    // The first drawing loads the font too.
    for (int drawing = 1; drawing <= 2; ++drawing) {
        const auto before = glState();
        drawOverlay();
        const auto after = glState();
        for (const auto &[name, values] : before)
            EXPECT_EQ(after.at(name), values) << name << " after drawing " << drawing;
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
}

// Over a flat grey frame: a darker panel at the top-left, white glyphs on it, the rest untouched.
TEST_F(OverlayDrawing, DrawsAPanelWithTextAtTheTopLeftOnly) {
    setSceneLikeState();
    glClearColor(0.5f, 0.5f, 0.5f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    placeCamera({0.0f, 1.5f, 8.0f, 0.0f, 0.0f});
    drawOverlay();
    const std::vector<unsigned char> pixels = readBackPixels(0, 0, 640, 480);
    const auto red = [&](int x, int y) { return pixels[static_cast<size_t>(y * 640 + x) * 4]; };
    int dark = 0, bright = 0;
    for (int y = 300; y < 470; ++y)
        for (int x = 4; x < 300; ++x) {
            if (red(x, y) < 100) ++dark;
            if (red(x, y) > 200) ++bright;
        }
    EXPECT_GT(dark, 20000) << "the panel";
    EXPECT_GT(bright, 300) << "the glyphs";
    // Far from the panel the frame is as it was.
    EXPECT_NEAR(red(600, 20), 128, 1);
    EXPECT_NEAR(red(620, 470), 128, 1);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
}

} // namespace

namespace {

// Without its font the overlay says so once on standard error and draws nothing, frame after
// frame.
TEST_F(OverlayDrawing, MissingFontIsToldOnceAndNothingDrawn) {
    const std::string empty = makeTempDir();
    const std::string savedFolder = dataFolder();
    setDataFolder(empty.c_str());
    glClearColor(0.5f, 0.5f, 0.5f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    testing::internal::CaptureStderr();
    drawOverlay();
    drawOverlay();
    const std::string errors = testing::internal::GetCapturedStderr();
    setDataFolder(savedFolder.c_str());
    EXPECT_EQ(errors, "super-vorandel: cannot read the font " + empty +
                          "/font.tga, so there is no help on screen\n");
    const std::vector<unsigned char> pixels = readBackPixels(0, 0, 640, 480);
    for (size_t i = 0; i < pixels.size(); i += 4)
        ASSERT_NEAR(pixels[i], 128, 1) << "pixel " << i / 4;
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
}

} // namespace
