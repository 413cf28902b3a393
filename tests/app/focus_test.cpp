// A key held when the window loses the keyboard focus is let go: its release goes elsewhere. So
// in walk mode and in smooth ghost motion, the two ways held keys move the eye; but a key pressed
// after the loss stays held, and with no display to watch the help says so.
#include "app/callbacks.h"
#include "frame/clock.h"
#include "frame/overlay.h"
#include "nav/camera.h"
#include "nav/keyboard.h"
#include "nav/walk.h"
#include "support/gl_test.h"
#include "support/process.h"
#include "support/test_clock.h"

#include <GL/freeglut.h>
#include <GL/glx.h>
#include <X11/Xlib.h>

namespace {

// The program's window on an X server of the test's own, with the focus, and a connection of the
// test's own to move the focus about; ghost steps and the clock in the test's hands.
class FocusWatch : public OwnDisplayGlTest {
  protected:
    void SetUp() override {
        OwnDisplayGlTest::SetUp();
        loadTestScene();
        holdClock();
        x = XOpenDisplay(nullptr);
        ASSERT_NE(x, nullptr);
        window = glXGetCurrentDrawable();
        // The focus can only be given to a window on screen.
        ASSERT_TRUE(eventually([&] {
            glutMainLoopEvent();
            XWindowAttributes attributes;
            return XGetWindowAttributes(x, window, &attributes) &&
                   attributes.map_state == IsViewable;
        }));
        focus(window);
        placeCamera({0, 1.5f, 8, 0, 0});
        // Whatever an earlier test left unread of the focus goes now.
        onAppIdle();
    }
    void TearDown() override {
        onSpecialKeyUp(GLUT_KEY_LEFT, 0, 0);
        leaveWalkMode(programSeconds());
        setSmoothGhost(false, programSeconds());
        if (x) XCloseDisplay(x);
        releaseClock();
    }
    void focus(Window to) {
        XSetInputFocus(x, to, RevertToPointerRoot, CurrentTime);
        XSync(x, False);
    }
    // One idle call, a 64th of a second after the last.
    float tickYaw() {
        advanceClock(1.0 / 64);
        onAppIdle();
        return camera.yaw;
    }
    // The yaw turned through in 16 idle calls.
    float turnedIn16Ticks() {
        const float before = camera.yaw;
        for (int i = 0; i < 16; ++i)
            tickYaw();
        return camera.yaw - before;
    }

    Display *x = nullptr;
    Window window = 0;
};

// A quarter of a second at 90 degrees a second.
constexpr float QUARTER_SECOND_TURN = 22.5f;

struct FocusChange {
    const char *name;
    bool comesBack;   // the focus returns before the program's next idle call
    bool smoothGhost; // held keys move the ghost rather than the walker
};

class FocusLoss : public FocusWatch, public testing::WithParamInterface<FocusChange> {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(FocusWatch::SetUp());
        if (GetParam().smoothGhost)
            setSmoothGhost(true, programSeconds());
        else
            enterWalkMode(programSeconds());
    }
};

TEST_P(FocusLoss, ReleasesTheHeldKey) {
    tickYaw();
    onAppSpecialKey(GLUT_KEY_LEFT, 0, 0);
    // While the window has the focus.
    EXPECT_NEAR(turnedIn16Ticks(), QUARTER_SECOND_TURN, 1e-3f);

    focus(PointerRoot);
    if (GetParam().comesBack) focus(window);
    EXPECT_TRUE(eventually([&] {
        const float yaw = camera.yaw;
        return tickYaw() == yaw;
    })) << "still turning after the focus went";
    const float stopped = camera.yaw;
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(tickYaw(), stopped);
}

const FocusChange CHANGES[] = {
    {"ToAnotherWindow", false, false},
    {"AwayAndBackBetweenTwoFrames", true, false},
    {"ToAnotherWindowSmoothGhost", false, true},
    {"AwayAndBackBetweenTwoFramesSmoothGhost", true, true},
};

INSTANTIATE_TEST_SUITE_P(Focus, FocusLoss, testing::ValuesIn(CHANGES),
                         [](const auto &info) { return std::string(info.param.name); });

// Pressed, the focus away and back, pressed again, all before the next frame: the second press
// came after the loss, so the key is held.
TEST_F(FocusWatch, AKeyPressedAgainAfterTheFocusCameBackStaysHeld) {
    enterWalkMode(programSeconds());
    tickYaw();
    onAppSpecialKey(GLUT_KEY_LEFT, 0, 0);
    EXPECT_NEAR(turnedIn16Ticks(), QUARTER_SECOND_TURN, 1e-3f);
    focus(PointerRoot);
    focus(window);
    onAppSpecialKey(GLUT_KEY_LEFT, 0, 0);
    EXPECT_NEAR(turnedIn16Ticks(), QUARTER_SECOND_TURN, 1e-3f) << "let go of after the press";
}

// A loss in ghost steps, long before walk mode: it is read then, and lets go of nothing pressed
// since, even by a road other than the window's key callback (the page's touch buttons).
TEST_F(FocusWatch, ALossLongAgoLetsGoOfNothingPressedSince) {
    // A walk first, so the watcher listens whatever the mode it starts in.
    enterWalkMode(programSeconds());
    tickYaw();
    leaveWalkMode(programSeconds());
    focus(PointerRoot);
    focus(window);
    for (int i = 0; i < 4; ++i)
        tickYaw();
    enterWalkMode(programSeconds());
    onSpecialKey(GLUT_KEY_LEFT, 0, 0);
    EXPECT_NEAR(turnedIn16Ticks(), QUARTER_SECOND_TURN, 1e-3f);
}

// With no GLX display to watch when a key comes, F1 says once that focus changes go unseen;
// with one again, nothing.
TEST_F(FocusWatch, WithNoDisplayToWatchTheHelpSaysSoOnce) {
    const char *notice = "Focus changes unseen: a held key may stick";
    const auto timesShown = [notice] {
        const std::string text = overlayText(0.0);
        int times = 0;
        for (size_t at = text.find(notice); at != std::string::npos; at = text.find(notice, at + 1))
            ++times;
        return times;
    };
    EXPECT_EQ(timesShown(), 0);
    Display *display = glXGetCurrentDisplay();
    const GLXDrawable drawable = glXGetCurrentDrawable();
    const GLXContext context = glXGetCurrentContext();
    ASSERT_TRUE(glXMakeCurrent(display, None, nullptr));
    for (int i = 0; i < 3; ++i) {
        onAppSpecialKey(GLUT_KEY_LEFT, 0, 0);
        tickYaw();
    }
    EXPECT_EQ(timesShown(), 1);
    ASSERT_TRUE(glXMakeCurrent(display, drawable, context));
    onAppSpecialKey(GLUT_KEY_LEFT, 0, 0);
    tickYaw();
    EXPECT_EQ(timesShown(), 0);
}

} // namespace
