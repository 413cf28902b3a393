// Commands through the real key callbacks, with the clock in the test's hands: auto-walk started
// and stopped every way, the help and the panel never shown together, and the panel's rows
// showing what a key changed behind their back.
#include "app/callbacks.h"
#include "app/settings.h"
#include "app/settings_effects.h"
#include "app/settings_file.h"
#include "app/settings_menu.h"
#include "frame/clock.h"
#include "frame/overlay.h"
#include "nav/camera.h"
#include "nav/keyboard.h"
#include "nav/mouse.h"
#include "nav/stick.h"
#include "nav/tour.h"
#include "nav/walk.h"
#include "support/clocked_walk.h"
#include "support/panel_text.h"
#include "support/process.h"
#include "support/settings_reset.h"

#include <GL/freeglut.h>
#include <cmath>

namespace {

constexpr Camera START = {0, 1.5f, 8, 180, 0}; // looking along +z, the hall clear ahead

class Commands : public ClockedWalkTest {
  protected:
    void SetUp() override {
        ClockedWalkTest::SetUp();
        resetSettings();
        useSettingsFile((makeTempDir() + "/settings.ini").c_str());
        std::string error;
        ASSERT_TRUE(addSettingOverride("keys.autowalk=u", &error)) << error;
        loadSettings();
        applySettingsAtStart();
        placeCamera(START);
    }
    void TearDown() override {
        setAutowalk(false, programSeconds());
        closeSettingsPanel();
        if (overlayShown()) toggleOverlay();
        resetSettings();
        loadSettings();
        applySettingsAtStart();
        ClockedWalkTest::TearDown();
    }
    void run(double seconds) {
        for (long i = std::lround(seconds / TEST_TICK); i > 0; --i)
            tick();
    }
    // A press and its release, as the window sends them.
    static void key(unsigned char k) {
        onAppKey(k, 0, 0);
        onKeyUp(k, 0, 0);
    }
    double walked() const { return std::hypot(camera.x - START.x, camera.z - START.z); }
};

// Auto-walk walks on at walking speed in walk mode and, a step at a time, in ghost steps; a
// second press or a walking key stops it, and the walking key then walks as held.
TEST_F(Commands, AutowalkWalksOnUntilAPressOrAWalkingKeyStopsIt) {
    struct Case {
        const char *name;
        bool walkMode;
        double seconds;  // auto-walking for
        double distance; // the test's own: 3 units a second, or 0.25 a step at 12 steps a second
        double within;
    } const CASES[] = {
        {"WalkMode", true, 1.0, 3.0, 1e-3},
        {"WalkModeUnevenTime", true, 0.703125, 3.0 * 0.703125, 1e-3},
        // A step at the press, then one every 1/12 s: 12 by 62/64 s, the last at 11/12 s.
        {"GhostSteps", false, 0.96875, 0.25 * 12, 1e-3},
    };
    for (const Case &c : CASES) {
        SCOPED_TRACE(c.name);
        placeCamera(START);
        if (c.walkMode) enterWalkMode(programSeconds());
        key('u');
        EXPECT_TRUE(autowalking());
        run(c.seconds);
        EXPECT_NEAR(walked(), c.distance, c.within);
        key('u');
        EXPECT_FALSE(autowalking());
        const double stopped = walked();
        run(0.5);
        EXPECT_NEAR(walked(), stopped, 1e-6) << "a second press stops it";

        // A walking key takes over: it walks while held and stops when let go.
        key('u');
        run(0.25);
        const double before = walked();
        onAppSpecialKey(GLUT_KEY_DOWN, 0, 0);
        EXPECT_FALSE(autowalking());
        onSpecialKeyUp(GLUT_KEY_DOWN, 0, 0);
        const double afterKey = walked();
        run(0.5);
        if (c.walkMode) {
            EXPECT_NEAR(walked(), afterKey, 1e-6) << "the key is up: nothing walks";
        }
        EXPECT_LT(walked(), before + 0.3);
        if (inWalkMode()) leaveWalkMode(programSeconds());
    }
}

TEST_F(Commands, TheHelpAndThePanelAreNeverShownTogether) {
    onAppSpecialKey(GLUT_KEY_F1, 0, 0);
    ASSERT_TRUE(overlayShown());
    onAppSpecialKey(GLUT_KEY_F2, 0, 0);
    EXPECT_TRUE(settingsPanelOpen());
    EXPECT_FALSE(overlayShown()) << "the panel hides the help";
    onAppSpecialKey(GLUT_KEY_F1, 0, 0);
    EXPECT_FALSE(settingsPanelOpen()) << "the help closes the panel";
    EXPECT_TRUE(overlayShown());
    onAppSpecialKey(GLUT_KEY_F1, 0, 0);
    EXPECT_FALSE(overlayShown());
    // The panel alone opens and closes as before, the help staying hidden.
    onAppSpecialKey(GLUT_KEY_F2, 0, 0);
    onAppSpecialKey(GLUT_KEY_F2, 0, 0);
    EXPECT_FALSE(settingsPanelOpen());
    EXPECT_FALSE(overlayShown());
}

// The invert key changes the mouse's sense behind mouse.invert's back: the panel shows the
// sense in force, and one press of Right changes it.
TEST_F(Commands, ThePanelShowsTheSenseTheInvertKeySet) {
    ASSERT_TRUE(invertMouseY);
    key('i');
    ASSERT_FALSE(invertMouseY);
    onAppSpecialKey(GLUT_KEY_F2, 0, 0);
    EXPECT_EQ(settingValueLabel(SET_MOUSE_INVERT), "off");
    // mouse.invert is the panel's second row.
    onAppSpecialKey(GLUT_KEY_DOWN, 0, 0);
    ASSERT_TRUE(panelChoiceIsSetting(SET_MOUSE_INVERT)) << chosenPanelLine();
    onAppSpecialKey(GLUT_KEY_RIGHT, 0, 0);
    EXPECT_TRUE(invertMouseY) << "one press";
    EXPECT_EQ(settingValueLabel(SET_MOUSE_INVERT), "on");
    key('i'); // the panel has the keys: i is not the invert key there
    EXPECT_TRUE(invertMouseY);
}

// The place keys, the next place and the tour through the keys: 1 to 9 go to their places in
// ghost mode and in walk mode, P on from the last, T glides and any other key ends the glide
// where it is.
TEST_F(Commands, PlaceKeysAndTheTourRunAsTheirCommands) {
    struct {
        unsigned char key;
        Camera expected; // the place's view as F1 shows it, written out here
    } const CASES[] = {
        {'1', {0, 1.5f, 38.5f, 0, 0}}, // the entrance
        {'5', {0, 7, 26.5f, 0, -12}},  // the bridge
        {'p', {-6, 7, 37, 0, -5}},     // on from the bridge: the left gallery
        {'9', {15, 1.5f, 2, 90, 0}},   // the right wing
    };
    for (const auto &c : CASES) {
        key(c.key);
        EXPECT_FLOAT_EQ(camera.x, c.expected.x) << c.key;
        EXPECT_FLOAT_EQ(camera.y, c.expected.y) << c.key;
        EXPECT_FLOAT_EQ(camera.z, c.expected.z) << c.key;
        EXPECT_FLOAT_EQ(camera.yaw, c.expected.yaw) << c.key;
        EXPECT_FLOAT_EQ(camera.pitch, c.expected.pitch) << c.key;
    }
    // In walk mode a place stands the walker on the floor below it: the bridge's top is at 5.5,
    // so the eye is 1.5 over it, 7; the entrance's floor is the hall's, 0.
    enterWalkMode(programSeconds());
    key('5');
    EXPECT_TRUE(inWalkMode());
    EXPECT_NEAR(camera.y, 7.0, 1e-3) << "on the bridge";
    EXPECT_NEAR(camera.z, 26.5, 0.3);
    run(0.5);
    EXPECT_NEAR(camera.y, 7.0, 1e-3) << "and it stays there, not falling";
    key('1');
    EXPECT_NEAR(camera.y, 1.5, 1e-3) << "at the entrance";
    leaveWalkMode(programSeconds());
    key('t');
    ASSERT_TRUE(tourRunning());
    run(0.5);
    const Camera gliding = camera;
    EXPECT_FALSE(gliding.x == 0 && gliding.z == 38.5f) << "the glide has left the entrance";
    onAppSpecialKey(GLUT_KEY_F1, 0, 0); // any key but the tour's ends it, F1 too
    EXPECT_FALSE(tourRunning());
    run(0.5);
    EXPECT_FLOAT_EQ(camera.x, gliding.x) << "where it was";
    EXPECT_FLOAT_EQ(camera.z, gliding.z);
    key('t');
    ASSERT_TRUE(tourRunning());
    key('t');
    EXPECT_FALSE(tourRunning()) << "the tour's key stops it too";
    onAppSpecialKey(GLUT_KEY_F1, 0, 0);
}

} // namespace
