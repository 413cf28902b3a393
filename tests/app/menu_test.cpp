// The pop-up menu's commands: light 0, polygon mode of front faces, full screen, quit.
#include "app/menu.h"
#include "nav/mouse.h"
#include "support/gl_test.h"
#include "support/redisplay.h"
#include "support/x_probe.h"

#include <GL/freeglut.h>

namespace {

// Frames are counted only while the window is visible: no other window may cover it.
class Menu : public OwnDisplayGlTest {
  protected:
    void SetUp() override {
        OwnDisplayGlTest::SetUp();
        glEnable(GL_LIGHT0);
        ASSERT_TRUE(whiteLightOn); // each test starts in a process of its own
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
        countDisplaysFromNowOn();
    }

    // The command ran and asked for exactly one new frame.
    static void choose(int value) {
        displaysSeen = 0;
        onMenu(value);
        glutMainLoopEvent();
        EXPECT_EQ(displaysSeen, 1) << "entry " << value;
    }

    static std::vector<GLint> polygonModes() {
        GLint modes[2] = {0, 0};
        glGetIntegerv(GL_POLYGON_MODE, modes);
        return {modes[0], modes[1]};
    }
};

TEST_F(Menu, WhiteLightSwitchesLightZeroOffAndOnAgain) {
    choose(MENU_WHITE_LIGHT);
    EXPECT_FALSE(whiteLightOn);
    EXPECT_FALSE(glIsEnabled(GL_LIGHT0));
    choose(MENU_WHITE_LIGHT);
    EXPECT_TRUE(whiteLightOn);
    EXPECT_TRUE(glIsEnabled(GL_LIGHT0));
}

TEST_F(Menu, WireframeTurnsOnlyFrontFacesToLines) {
    const std::vector<GLint> filled = {GL_FILL, GL_FILL};
    choose(MENU_FILLED); // chosen first, it changes nothing
    EXPECT_EQ(polygonModes(), filled);
    choose(MENU_WIREFRAME);
    EXPECT_EQ(polygonModes(), std::vector<GLint>({GL_LINE, GL_FILL}));
    choose(MENU_WIREFRAME);
    EXPECT_EQ(polygonModes(), std::vector<GLint>({GL_LINE, GL_FILL}));
    choose(MENU_FILLED);
    EXPECT_EQ(polygonModes(), filled);
}

TEST_F(Menu, FullScreenFillsTheScreenAndKeepsThePointerCentre) {
    capturePointer(0, 0);
    const int screenWidth = glutGet(GLUT_SCREEN_WIDTH);
    const int screenHeight = glutGet(GLUT_SCREEN_HEIGHT);
    for (int time = 0; time < 2; ++time) { // a second time changes nothing
        choose(MENU_FULL_SCREEN);
        for (int i = 0; i < 200 && glutGet(GLUT_WINDOW_WIDTH) != screenWidth; ++i)
            glutMainLoopEvent();
        EXPECT_EQ(glutGet(GLUT_WINDOW_WIDTH), screenWidth);
        EXPECT_EQ(glutGet(GLUT_WINDOW_HEIGHT), screenHeight);
        EXPECT_EQ(pointerCentreX(), 320);
        EXPECT_EQ(pointerCentreY(), 240);
    }
}

TEST_F(Menu, UnknownEntryDoesNothing) {
    for (int value : {0, 6, -1}) {
        onMenu(value);
        glutMainLoopEvent();
    }
    EXPECT_EQ(displaysSeen, 0);
    EXPECT_TRUE(whiteLightOn);
    EXPECT_TRUE(glIsEnabled(GL_LIGHT0));
    EXPECT_EQ(polygonModes(), std::vector<GLint>({GL_FILL, GL_FILL}));
}

// Quitting keeps the pointer where mouse look holds it.
class MenuQuit : public Menu {
  protected:
    void SetUp() override {
        Menu::SetUp();
        GTEST_FLAG_SET(death_test_style, "threadsafe");
    }
};

TEST_F(MenuQuit, QuitEndsWithStatusZeroWithoutGivingThePointerBack) {
    EXPECT_EXIT(
        {
            capturePointer(100, 50);
            onMenu(MENU_QUIT);
        },
        testing::ExitedWithCode(0), "");
    const PointerPosition at = queryPointer();
    EXPECT_EQ(at.x, 320);
    EXPECT_EQ(at.y, 240);
}

} // namespace
