// Start-up captures the pointer: hidden cursor, pointer at the centre, release goes to (0, 0).
#include "app/gl_state.h"
#include "app/window.h"
#include "nav/mouse.h"
#include "support/gl_test.h"
#include "support/x_probe.h"

#include <GL/freeglut.h>

namespace {

using StartCapture = OwnDisplayGlTest;

TEST_F(StartCapture, InitCapturesThePointerAtTheWindowCentre) {
    ASSERT_FALSE(pointerCaptured());
    initGlState(WINDOW_WIDTH, WINDOW_HEIGHT);
    EXPECT_TRUE(pointerCaptured());
    EXPECT_TRUE(cursorHidden());
    const PointerPosition at = queryPointer();
    EXPECT_EQ(at.x, 320);
    EXPECT_EQ(at.y, 240);
    // The place a release returns to is the window's top-left corner.
    releasePointer();
    const PointerPosition back = queryPointer();
    EXPECT_EQ(back.x, 0);
    EXPECT_EQ(back.y, 0);
    EXPECT_FALSE(cursorHidden());
}

} // namespace
