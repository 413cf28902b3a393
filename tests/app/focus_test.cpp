// A key held when the window loses the keyboard focus is let go: its release goes elsewhere. So
// in walk mode and in smooth ghost motion, the two ways held keys move the eye.
#include "app/callbacks.h"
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

struct FocusChange {
    const char *name;
    bool comesBack;   // the focus returns before the program's next idle call
    bool smoothGhost; // held keys move the ghost rather than the walker
};

class FocusLoss : public OwnDisplayGlTest, public testing::WithParamInterface<FocusChange> {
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
        if (GetParam().smoothGhost)
            setSmoothGhost(true);
        else
            enterWalkMode();
    }
    void TearDown() override {
        onSpecialKeyUp(GLUT_KEY_LEFT, 0, 0);
        leaveWalkMode();
        setSmoothGhost(false);
        if (x) XCloseDisplay(x);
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

    Display *x = nullptr;
    Window window = 0;
};

TEST_P(FocusLoss, ReleasesTheHeldKey) {
    tickYaw();
    onSpecialKey(GLUT_KEY_LEFT, 0, 0);
    const float before = camera.yaw;
    for (int i = 0; i < 16; ++i)
        tickYaw();
    // A quarter of a second at 90 degrees a second, while the window has the focus.
    EXPECT_NEAR(camera.yaw - before, 22.5f, 1e-3f);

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

} // namespace
