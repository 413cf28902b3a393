// Pointer capture and mouse look, observed on the real pointer of a private X server.
#include "nav/camera.h"
#include "nav/keyboard.h"
#include "nav/mouse.h"
#include "support/gl_test.h"
#include "support/redisplay.h"
#include "support/x_probe.h"

#include <GL/freeglut.h>

namespace {

// Capture, clicks and moves are driven by direct calls, and the results are read from the X
// server, from GLUT and from the camera. Capturing stores a place to return to, hides the cursor
// and moves the pointer to a fixed centre; releasing undoes this. While captured, a move turns the
// camera by its distance from that centre and the pointer is then put back. Set-up resets the
// camera and the vertical sense, which persist between tests.
class Mouse : public OwnDisplayGlTest {
  protected:
    void SetUp() override {
        OwnDisplayGlTest::SetUp();
        placeCamera({0, 1.5f, 8, 0, 0});
        if (!invertMouseY) onKey('i', 0, 0);
        // The look tests compare the display count exactly, so counting starts after the rest of
        // the set-up.
        countDisplaysFromNowOn();
    }

    static void expectPointerAt(int x, int y) {
        const PointerPosition at = queryPointer();
        EXPECT_EQ(at.x, x);
        EXPECT_EQ(at.y, y);
    }
};

TEST_F(Mouse, CaptureHidesTheCursorAndHoldsThePointerAtTheCentre) {
    EXPECT_FALSE(cursorHidden());
    // The arguments are the place to return to on release, not where the pointer is held.
    capturePointer(0, 0);
    EXPECT_TRUE(pointerCaptured());
    EXPECT_EQ(pointerCentreX(), 320);
    EXPECT_EQ(pointerCentreY(), 240);
    expectPointerAt(320, 240);
    EXPECT_TRUE(cursorHidden());
    EXPECT_EQ(glutGet(GLUT_WINDOW_CURSOR), GLUT_CURSOR_NONE);
}

TEST_F(Mouse, LeftClicksReleaseAndCaptureInTurn) {
    // Release must bring back whatever cursor the window had, so the test remembers it instead of
    // assuming one.
    const int cursorBefore = glutGet(GLUT_WINDOW_CURSOR);
    capturePointer(0, 0);
    // The first click after start-up puts the pointer at the window's top-left corner.
    onMouseButton(GLUT_LEFT_BUTTON, GLUT_DOWN, 320, 240);
    EXPECT_FALSE(pointerCaptured());
    expectPointerAt(0, 0);
    EXPECT_FALSE(cursorHidden());
    EXPECT_EQ(glutGet(GLUT_WINDOW_CURSOR), cursorBefore);
    // A click at (100, 50) captures again, and the next one gives the pointer back there.
    onMouseButton(GLUT_LEFT_BUTTON, GLUT_DOWN, 100, 50);
    EXPECT_TRUE(pointerCaptured());
    expectPointerAt(320, 240);
    EXPECT_TRUE(cursorHidden());
    // This click comes at the centre, yet the pointer must go back to (100, 50), because a
    // releasing click does not replace the stored place.
    onMouseButton(GLUT_LEFT_BUTTON, GLUT_DOWN, 320, 240);
    EXPECT_FALSE(pointerCaptured());
    expectPointerAt(100, 50);
    EXPECT_FALSE(cursorHidden());
}

TEST_F(Mouse, OtherButtonsAndReleasesChangeNothing) {
    capturePointer(0, 0);
    const int events[][2] = {{GLUT_LEFT_BUTTON, GLUT_UP},
                             {GLUT_MIDDLE_BUTTON, GLUT_DOWN},
                             {GLUT_MIDDLE_BUTTON, GLUT_UP},
                             {GLUT_RIGHT_BUTTON, GLUT_DOWN},
                             {GLUT_RIGHT_BUTTON, GLUT_UP}};
    for (const auto &event : events) {
        // The event position differs from the centre, and a left press here would release the
        // pointer, so a wrongly handled event shows in the checks.
        onMouseButton(event[0], event[1], 100, 50);
        EXPECT_TRUE(pointerCaptured()) << "button " << event[0] << " state " << event[1];
    }
    expectPointerAt(320, 240);
    EXPECT_TRUE(cursorHidden());
}

TEST_F(Mouse, CaptureAndReleaseTwiceDoNothingMore) {
    capturePointer(10, 20);
    capturePointer(30, 40); // already captured: the first place to return to is kept
    releasePointer();
    expectPointerAt(10, 20);
    // Moving away from (10, 20) makes a second return visible: if release acted again, the pointer
    // would jump back there.
    glutWarpPointer(500, 400);
    releasePointer(); // already free: the pointer stays
    expectPointerAt(500, 400);
}

TEST_F(Mouse, TheCentreDoesNotFollowAResize) {
    capturePointer(0, 0);
    releasePointer();
    glutReshapeWindow(800, 600);
    // GLUT carries out a reshape while it handles events, so the loop pumps them until the new
    // width arrives. The limit of 200 lets a resize that never comes fail at the assertion below
    // instead of hanging.
    for (int i = 0; i < 200 && glutGet(GLUT_WINDOW_WIDTH) != 800; ++i)
        glutMainLoopEvent();
    ASSERT_EQ(glutGet(GLUT_WINDOW_WIDTH), 800);
    ASSERT_EQ(glutGet(GLUT_WINDOW_HEIGHT), 600);
    capturePointer(0, 0);
    // The middle of an 800 by 600 window would be (400, 300); the centre stays at (320, 240).
    EXPECT_EQ(pointerCentreX(), 320);
    EXPECT_EQ(pointerCentreY(), 240);
    expectPointerAt(320, 240);
}

// While the menu is up, moves neither turn nor bring the pointer back; the first move after it
// brings the pointer back without a turn, and the next one turns as before.
TEST_F(Mouse, AHeldLookLeavesThePointerAndThenRecentresWithoutATurn) {
    capturePointer(0, 0);
    holdMouseLook(true);
    for (const int x : {400, 250}) {
        glutWarpPointer(x, 300);
        onMouseMove(x, 300);
        expectPointerAt(x, 300);
        EXPECT_EQ(camera.yaw, 0.0f);
        EXPECT_EQ(camera.pitch, 0.0f);
    }
    holdMouseLook(false);
    onMouseMove(250, 300);
    expectPointerAt(320, 240);
    EXPECT_EQ(camera.yaw, 0.0f);
    EXPECT_EQ(camera.pitch, 0.0f);
    glutWarpPointer(310, 240);
    onMouseMove(310, 240);
    EXPECT_FLOAT_EQ(camera.yaw, 5.0f);
    expectPointerAt(320, 240);
    // Letting go of a look that was not held changes nothing: the next move turns.
    holdMouseLook(false);
    glutWarpPointer(330, 240);
    onMouseMove(330, 240);
    EXPECT_FLOAT_EQ(camera.yaw, 0.0f);
}

// x and y are the pointer position in the event, while yaw, pitch and redisplay are what must
// follow from a camera at zero angles.
struct MoveCase {
    const char *name;
    bool captured;
    bool invert;
    int x, y;
    float yaw, pitch;
    bool redisplay;
};

void PrintTo(const MoveCase &c, std::ostream *os) { *os << c.name; }

class MouseLook : public Mouse, public testing::WithParamInterface<MoveCase> {};

TEST_P(MouseLook, TurnsHalfADegreePerPixel) {
    const MoveCase &c = GetParam();
    capturePointer(0, 0);
    // The released case is captured first too, so it tests a pointer that was let go, not one that
    // was never held.
    if (!c.captured) releasePointer();
    if (invertMouseY != c.invert) onKey('i', 0, 0);
    glutWarpPointer(c.x, c.y); // where the event says the pointer went
    onMouseMove(c.x, c.y);
    EXPECT_FLOAT_EQ(camera.yaw, c.yaw);
    EXPECT_FLOAT_EQ(camera.pitch, c.pitch);
    EXPECT_EQ(camera.x, 0.0f);
    EXPECT_EQ(camera.z, 8.0f);
    // Captured, the pointer is put back at the centre after every move.
    if (c.captured) expectPointerAt(320, 240);
    // A redisplay is only posted by the move; this pass of the event loop runs the display
    // callback. GLUT merges several posts into one display, so the expected count is at most 1.
    glutMainLoopEvent();
    EXPECT_EQ(displaysSeen, c.redisplay ? 1 : 0);
}

// Ten pixels right turn by 10 * 0.5 = 5 degrees, and 0 - 5 wraps to 355. Two hundred pixels down
// would be 100 degrees, which stops at 90, upward when inverted and downward when plain. In the
// diagonal case 4 right gives 358 and 4 up gives pitch 2.
INSTANTIATE_TEST_SUITE_P(
    Events, MouseLook,
    testing::Values(MoveCase{"AtTheCentre", true, true, 320, 240, 0, 0, false},
                    MoveCase{"TenRight", true, true, 330, 240, 355, 0, true},
                    MoveCase{"TenLeft", true, true, 310, 240, 5, 0, true},
                    MoveCase{"TwoHundredBelowInverted", true, true, 320, 440, 0, 90, true},
                    MoveCase{"TwoHundredBelowPlain", true, false, 320, 440, 0, -90, true},
                    MoveCase{"TenAboveInverted", true, true, 320, 230, 0, -5, true},
                    MoveCase{"Diagonal", true, false, 324, 236, 358, 2, true},
                    MoveCase{"ReleasedIgnored", false, true, 330, 440, 0, 0, false}),
    [](const testing::TestParamInfo<MoveCase> &info) { return std::string(info.param.name); });

} // namespace
