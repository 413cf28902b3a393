// The application's own keys: F1 help, F11 full screen both ways, F12 screenshot; every other
// special key reaches the walker's keys unchanged.
#include "app/callbacks.h"
#include "frame/overlay.h"
#include "frame/screenshot.h"
#include "nav/camera.h"
#include "support/gl_test.h"
#include "support/redisplay.h"
#include "support/x_probe.h"

#include <GL/freeglut.h>

namespace {

class AppKeys : public GlTest {
  protected:
    void SetUp() override {
        // The window's size is watched: no other window may share its X server.
        usePrivateDisplay();
        GlTest::SetUp();
        loadTestScene(); // the walker's steps use the scene's PI
        countDisplaysFromNowOn();
        // Each test runs in a process of its own, so both start off.
        ASSERT_FALSE(overlayShown());
        ASSERT_FALSE(screenshotRequested());
        placeCamera({0.0f, 1.5f, 8.0f, 0.0f, 0.0f});
    }

    static bool windowSizeBecomes(int width, int height) {
        for (int i = 0; i < 2000; ++i) {
            if (glutGet(GLUT_WINDOW_WIDTH) == width && glutGet(GLUT_WINDOW_HEIGHT) == height)
                return true;
            glutMainLoopEvent();
        }
        return false;
    }
};

TEST_F(AppKeys, F1ShowsAndHidesTheOverlay) {
    onAppSpecialKey(GLUT_KEY_F1, 0, 0);
    EXPECT_TRUE(overlayShown());
    onAppSpecialKey(GLUT_KEY_F1, 0, 0);
    EXPECT_FALSE(overlayShown());
    EXPECT_EQ(camera.z, 8.0f);
}

TEST_F(AppKeys, F11GoesToFullScreenAndBack) {
    const int screenWidth = glutGet(GLUT_SCREEN_WIDTH);
    const int screenHeight = glutGet(GLUT_SCREEN_HEIGHT);
    ASSERT_TRUE(screenWidth != 640 || screenHeight != 480);
    for (int round = 1; round <= 2; ++round) {
        onAppSpecialKey(GLUT_KEY_F11, 0, 0);
        EXPECT_TRUE(windowSizeBecomes(screenWidth, screenHeight)) << "round " << round;
        onAppSpecialKey(GLUT_KEY_F11, 0, 0);
        EXPECT_TRUE(windowSizeBecomes(640, 480)) << "round " << round;
    }
}

TEST_F(AppKeys, F12AsksTheNextFrameForAScreenshot) {
    onAppSpecialKey(GLUT_KEY_F12, 0, 0);
    EXPECT_TRUE(screenshotRequested());
}

// Each arrow key does through the application's handler what it does in the walker's own, and
// unbound keys (other function keys among them) do nothing.
struct PassedKey {
    int key;
    Camera after;
};

TEST_F(AppKeys, OtherKeysReachTheWalkerUnchanged) {
    const PassedKey KEYS[] = {
        {GLUT_KEY_UP, {0.0f, 1.5f, 7.75f, 0.0f, 0.0f}},
        {GLUT_KEY_DOWN, {0.0f, 1.5f, 8.25f, 0.0f, 0.0f}},
        {GLUT_KEY_LEFT, {0.0f, 1.5f, 8.0f, 1.0f, 0.0f}},
        {GLUT_KEY_RIGHT, {0.0f, 1.5f, 8.0f, 359.0f, 0.0f}},
        {GLUT_KEY_F2, {0.0f, 1.5f, 8.0f, 0.0f, 0.0f}},
        {GLUT_KEY_F10, {0.0f, 1.5f, 8.0f, 0.0f, 0.0f}},
        {GLUT_KEY_HOME, {0.0f, 1.5f, 8.0f, 0.0f, 0.0f}},
    };
    for (const PassedKey &k : KEYS) {
        placeCamera({0.0f, 1.5f, 8.0f, 0.0f, 0.0f});
        onAppSpecialKey(k.key, 17, 23);
        EXPECT_NEAR(camera.x, k.after.x, 1e-5) << "key " << k.key;
        EXPECT_NEAR(camera.z, k.after.z, 1e-5) << "key " << k.key;
        EXPECT_NEAR(camera.yaw, k.after.yaw, 1e-5) << "key " << k.key;
        EXPECT_NEAR(camera.pitch, k.after.pitch, 1e-5) << "key " << k.key;
        EXPECT_FALSE(overlayShown());
        EXPECT_FALSE(screenshotRequested());
    }
}

} // namespace
