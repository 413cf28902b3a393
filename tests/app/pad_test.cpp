// A pad through the real idle callback, SDL's virtual game controller standing in for one: the
// left stick walks at its share of walking speed, the right stick turns at the set speed, a
// resting thumb moves nothing, an unplugged pad stops what it held, each bound button acts, the
// F2 panel goes by the D-pad and A/B, and a bad line of the mapping file is named alone.
#include "app/callbacks.h"
#include "frame/clock.h"
#include "app/pad.h"
#include "app/settings.h"
#include "app/settings_effects.h"
#include "app/settings_file.h"
#include "app/settings_menu.h"
#include "frame/overlay.h"
#include "nav/camera.h"
#include "nav/keyboard.h"
#include "nav/shot.h"
#include "nav/walk.h"
#include "support/clocked_walk.h"
#include "support/panel_text.h"
#include "support/process.h"
#include "support/settings_reset.h"
#include "support/test_clock.h"

#include <GL/freeglut.h>
#include <GL/glx.h>
#include <SDL2/SDL.h>
#include <X11/Xlib.h>
#include <cmath>
#include <fstream>
#include <sstream>

namespace {

constexpr Sint16 FULL = 32767;
constexpr Camera START = {0, 1.5f, 8, 180, 0}; // looking along +z, the hall clear ahead

// What the mapping file holds: two pads of the person's own around a line SDL cannot read.
const char *const MAPPING_LINES[] = {
    "# pads of my own",
    "03000000aaaa0000bbbb000000000000,My Pad,a:b0,b:b1,leftx:a0,lefty:a1,platform:Linux,",
    "not a mapping at all",
    "03000000cccc0000dddd000000000000,Other Pad,a:b1,b:b0,leftx:a0,lefty:a1,",
    "03000000eeee0000ffff000000000000,Elsewhere,a:b0,platform:Windows,",
};
// Far longer than any mapping: said to be too long, read no further than its end.
const std::string LONG_LINE = "03000000aaaa0000eeee000000000000,Long," + std::string(9000, 'x');

std::string folder;        // the settings' folder, where the mapping file lies
std::string startMessages; // what starting the pads said

// One virtual pad with every button and axis of a game controller, as SDL maps it.
struct VirtualPad {
    SDL_Joystick *joystick = nullptr;

    void attach() {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
        desc.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1;
        desc.name = "Test pad";
        const int index = SDL_JoystickAttachVirtualEx(&desc);
        ASSERT_GE(index, 0) << SDL_GetError();
        joystick = SDL_JoystickOpen(index);
        ASSERT_NE(joystick, nullptr) << SDL_GetError();
        // A trigger at rest is at the bottom of its range.
        axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, SDL_JOYSTICK_AXIS_MIN);
        axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, SDL_JOYSTICK_AXIS_MIN);
    }
    void detach() {
        if (!joystick) return;
        const SDL_JoystickID id = SDL_JoystickInstanceID(joystick);
        SDL_JoystickClose(joystick);
        joystick = nullptr;
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
    }
    void axis(int which, int value) {
        SDL_JoystickSetVirtualAxis(joystick, which, static_cast<Sint16>(value));
    }
    // A stick as the program reads it: x to the right, y up (SDL's y grows downwards).
    void stick(bool left, double x, double y) {
        axis(left ? SDL_CONTROLLER_AXIS_LEFTX : SDL_CONTROLLER_AXIS_RIGHTX,
             static_cast<int>(std::lround(x * FULL)));
        axis(left ? SDL_CONTROLLER_AXIS_LEFTY : SDL_CONTROLLER_AXIS_RIGHTY,
             static_cast<int>(std::lround(-y * FULL)));
    }
    void button(SDL_GameControllerButton which, bool down) {
        SDL_JoystickSetVirtualButton(joystick, which, down ? 1 : 0);
    }
};

class PadProgram : public ClockedWalkTest {
  protected:
    // Full screen is one of the buttons: no other window may share the X server.
    bool ownDisplay() const override { return true; }

    // Once in the process, with the window open: the settings and their mapping file, then the
    // pads started as the program starts them.
    static void startPads() {
        if (!folder.empty()) return;
        folder = makeTempDir();
        std::ofstream mappings(folder + "/gamecontrollerdb.txt");
        for (const char *line : MAPPING_LINES)
            mappings << line << "\n";
        mappings << LONG_LINE << "\n" << MAPPING_LINES[3] << "\n";
        mappings.close();
        startWith({});
        testing::internal::CaptureStderr();
        startPad();
        startMessages = testing::internal::GetCapturedStderr();
    }
    static void startWith(const std::vector<const char *> &sets) {
        resetSettings();
        useSettingsFile((folder + "/settings.ini").c_str());
        for (const char *set : sets) {
            std::string error;
            ASSERT_TRUE(addSettingOverride(set, &error)) << error;
        }
        loadSettings();
        applySettingsAtStart();
    }
    void SetUp() override {
        ClockedWalkTest::SetUp();
        startPads();
        placeCamera(START);
        ASSERT_NO_FATAL_FAILURE(plugIn(pad));
    }
    void TearDown() override {
        pad.detach();
        second.detach();
        tick();
        closeSettingsPanel();
        if (overlayShown()) toggleOverlay();
        startWith({});
        ClockedWalkTest::TearDown();
    }
    void plugIn(VirtualPad &p) {
        const int before = padsOpen();
        ASSERT_NO_FATAL_FAILURE(p.attach());
        tick();
        ASSERT_EQ(padsOpen(), before + 1);
    }
    // The real idle callback: the pads read, then the tick.
    void tick() {
        advanceClock(TEST_TICK);
        onAppIdle();
    }
    void run(double seconds) {
        for (long i = std::lround(seconds / TEST_TICK); i > 0; --i)
            tick();
    }
    void press(SDL_GameControllerButton which) {
        pad.button(which, true);
        tick();
        pad.button(which, false);
        tick();
    }
    double walked() const { return std::hypot(camera.x - START.x, camera.z - START.z); }

    VirtualPad pad, second;
};

TEST_F(PadProgram, TheMappingFileLoadsAroundItsBadLineAndNamesIt) {
    const std::string path = folder + "/gamecontrollerdb.txt";
    // One line each: the file, the line, and SDL's reason or ours.
    std::vector<std::string> lines;
    std::istringstream messages(startMessages);
    for (std::string line; std::getline(messages, line);)
        lines.push_back(line);
    ASSERT_EQ(lines.size(), 2u) << startMessages;
    const std::string named = "super-vorandel: " + path + " line 3 is no pad mapping (";
    EXPECT_EQ(lines[0].substr(0, named.size()), named);
    EXPECT_GT(lines[0].size(), named.size() + std::string("); the line is ignored").size());
    EXPECT_EQ(lines[0].substr(lines[0].size() - 22), "); the line is ignored");
    EXPECT_EQ(lines[1], "super-vorandel: " + path +
                            " line 6 is no pad mapping (it is too long); the line is ignored");
    for (const char *guid :
         {"03000000aaaa0000bbbb000000000000", "03000000cccc0000dddd000000000000"}) {
        char *mapping = SDL_GameControllerMappingForGUID(SDL_JoystickGetGUIDFromString(guid));
        EXPECT_NE(mapping, nullptr) << guid;
        SDL_free(mapping);
    }
}

// The left stick for a time in each mode, against the distance the test works out: walk mode's
// 3 units a second times the share past the dead zone, in ghost steps a quarter of a unit a
// step at the pace that goes as far.
TEST_F(PadProgram, TheLeftStickWalksAtItsShareOfWalkingSpeed) {
    enum Mode { STEPS, SMOOTH, WALK };
    struct Case {
        const char *name;
        std::vector<const char *> sets;
        Mode mode;
        double x, y, seconds;
        double distance, within;
        SDL_GameControllerButton held = SDL_CONTROLLER_BUTTON_INVALID; // walks as the stick
    } const CASES[] = {
        {"WalkFullForward", {}, WALK, 0, 1, 1, 3.0, 0.1},
        {"WalkHalfForward", {}, WALK, 0, 0.5, 1, 3.0 * (0.5 - 0.15) / 0.85, 0.02},
        {"WalkHalfWithWiderDeadZone",
         {"pad.dead_zone=0.3"},
         WALK,
         0,
         0.5,
         1,
         3.0 * (0.5 - 0.3) / 0.7,
         0.02},
        {"SmoothFullAside", {"motion.ghost=smooth"}, SMOOTH, 1, 0, 1, 3.0, 0.02},
        // A step at once, then twelve a second: 1 + 11 in 63/64 s.
        {"StepsFullForward", {}, STEPS, 0, 1, 63.0 / 64, 12 * 0.25, 1e-3},
        {"DpadStepsBack",
         {},
         STEPS,
         0,
         0,
         63.0 / 64,
         12 * 0.25,
         1e-3,
         SDL_CONTROLLER_BUTTON_DPAD_DOWN},
        {"DpadAndStickNoFaster", {}, WALK, 0, 1, 1, 3.0, 0.1, SDL_CONTROLLER_BUTTON_DPAD_UP},
        {"RestingThumbWalk", {}, WALK, 0.1, 0.0, 5, 0, 0},
        {"RestingThumbSteps", {}, STEPS, 0.07, -0.07, 5, 0, 0},
    };
    for (const Case &c : CASES) {
        SCOPED_TRACE(c.name);
        startWith(c.sets);
        placeCamera(START);
        if (c.mode == WALK) enterWalkMode(programSeconds());
        placeCamera({START.x, camera.y, START.z, START.yaw, START.pitch});
        pad.stick(true, c.x, c.y);
        if (c.held != SDL_CONTROLLER_BUTTON_INVALID) pad.button(c.held, true);
        run(c.seconds);
        pad.stick(true, 0, 0);
        if (c.held != SDL_CONTROLLER_BUTTON_INVALID) pad.button(c.held, false);
        EXPECT_NEAR(walked(), c.distance, c.within + 1e-4);
        const double stopped = walked();
        run(0.5);
        EXPECT_NEAR(walked(), stopped, 1e-6);
        EXPECT_NEAR(camera.yaw, START.yaw, 1e-4);
        if (inWalkMode()) leaveWalkMode(programSeconds());
    }
}

// The right stick for half a second: degrees a second times the share squared, pitch flipped by
// pad.invert, the other axis untouched.
TEST_F(PadProgram, TheRightStickTurnsAtTheSetSpeed) {
    struct Case {
        const char *name;
        std::vector<const char *> sets;
        double x, y;
        double yawChange, pitchChange;
    } const CASES[] = {
        {"FullRight", {}, 1, 0, -60, 0},
        {"FullUpFaster", {"pad.look_speed=160"}, 0, 1, 0, 80},
        {"FullUpInverted", {"pad.invert=true"}, 0, 1, 0, -60},
        {"HalfLeft", {}, -0.5, 0, 60 * std::pow((0.5 - 0.15) / 0.85, 2), 0},
        {"Resting", {}, 0.1, -0.1, 0, 0},
    };
    for (const Case &c : CASES) {
        SCOPED_TRACE(c.name);
        startWith(c.sets);
        placeCamera({0, 1.5f, 8, 180, 0});
        pad.stick(false, c.x, c.y);
        run(0.5);
        pad.stick(false, 0, 0);
        run(0.25);
        EXPECT_NEAR(camera.yaw, 180 + c.yawChange, 0.01);
        EXPECT_NEAR(camera.pitch, c.pitchChange, 0.01);
        EXPECT_EQ(camera.z, 8.0f);
    }
}

// Unplugged mid-walk, the stick and a held button stop at once; a key and a button on the same
// action walk until both are up; two pads both walk.
TEST_F(PadProgram, WhatAPadHoldsStopsWhenItIsUnpluggedOrLetGo) {
    enterWalkMode(programSeconds());
    pad.stick(true, 0, 1);
    run(0.5);
    EXPECT_NEAR(walked(), 1.5, 0.05);
    pad.detach();
    tick();
    EXPECT_EQ(padsOpen(), 0);
    const double stopped = walked();
    run(0.5);
    EXPECT_NEAR(walked(), stopped, 1e-6);

    ASSERT_NO_FATAL_FAILURE(plugIn(pad));
    placeCamera({START.x, camera.y, START.z, START.yaw, START.pitch});
    onAppSpecialKey(GLUT_KEY_UP, 0, 0);
    pad.button(SDL_CONTROLLER_BUTTON_DPAD_UP, true);
    run(0.5);
    pad.button(SDL_CONTROLLER_BUTTON_DPAD_UP, false);
    run(0.5);
    EXPECT_NEAR(walked(), 3.0, 0.05) << "the key still held walks on";
    onSpecialKeyUp(GLUT_KEY_UP, 0, 0);
    pad.button(SDL_CONTROLLER_BUTTON_DPAD_UP, true);
    run(0.5);
    pad.detach();
    tick();
    const double unplugged = walked();
    EXPECT_NEAR(unplugged, 4.5, 0.1);
    run(0.5);
    EXPECT_NEAR(walked(), unplugged, 1e-6) << "the button's pad is gone";

    // Two pads: the second walks while the first rests.
    ASSERT_NO_FATAL_FAILURE(plugIn(pad));
    ASSERT_NO_FATAL_FAILURE(plugIn(second));
    placeCamera({START.x, camera.y, START.z, START.yaw, START.pitch});
    second.stick(true, 0, 1);
    run(0.5);
    EXPECT_NEAR(walked(), 1.5, 0.05);
    // And the first while the second rests, at half deflection and backwards: whichever pushes
    // further, whatever its place in the list.
    second.stick(true, 0, 0);
    placeCamera({START.x, camera.y, START.z, START.yaw, START.pitch});
    pad.stick(true, 0, -0.5);
    run(0.5);
    EXPECT_NEAR(walked(), 1.5 * (0.5 - 0.15) / 0.85, 0.05);
    EXPECT_LT(camera.z, START.z) << "back: facing +z, it goes toward -z";
    pad.stick(true, 0, 0);
}

TEST_F(PadProgram, EachBoundButtonDoesItsAction) {
    EXPECT_FALSE(inWalkMode());
    press(SDL_CONTROLLER_BUTTON_Y);
    EXPECT_TRUE(inWalkMode());
    press(SDL_CONTROLLER_BUTTON_Y);
    EXPECT_FALSE(inWalkMode());

    EXPECT_FALSE(overlayShown());
    press(SDL_CONTROLLER_BUTTON_BACK);
    EXPECT_TRUE(overlayShown());
    EXPECT_NE(overlayText(0).find("Gamepad"), std::string::npos) << "the help names the pad";
    press(SDL_CONTROLLER_BUTTON_BACK);
    EXPECT_FALSE(overlayShown());

    while (shotInFlight)
        moveShot();
    press(SDL_CONTROLLER_BUTTON_A);
    EXPECT_TRUE(shotInFlight);
    while (shotInFlight)
        moveShot();
    // The right trigger past half-way fires too.
    pad.axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, FULL);
    tick();
    EXPECT_TRUE(shotInFlight);
    pad.axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, SDL_JOYSTICK_AXIS_MIN);
    tick();

    press(SDL_CONTROLLER_BUTTON_X);
    EXPECT_TRUE(eventually([] {
        glutMainLoopEvent();
        return glutGet(GLUT_FULL_SCREEN) == 1;
    }));
    press(SDL_CONTROLLER_BUTTON_X);
    EXPECT_TRUE(eventually([] {
        glutMainLoopEvent();
        return glutGet(GLUT_FULL_SCREEN) == 0;
    }));

    // Quitting asks first; any other button stays.
    press(SDL_CONTROLLER_BUTTON_B);
    EXPECT_TRUE(overlayShown());
    EXPECT_NE(overlayText(0).find("Press B again to leave"), std::string::npos);
    press(SDL_CONTROLLER_BUTTON_LEFTSTICK); // bound to nothing
    EXPECT_FALSE(overlayShown());
    EXPECT_EQ(overlayText(0).find("again to leave"), std::string::npos);

    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            press(SDL_CONTROLLER_BUTTON_B);
            press(SDL_CONTROLLER_BUTTON_B);
        },
        testing::ExitedWithCode(0), "");
}

TEST_F(PadProgram, TheSettingsPanelGoesByTheDpadAndAB) {
    press(SDL_CONTROLLER_BUTTON_START);
    ASSERT_TRUE(settingsPanelOpen());
    const int invert = findSetting("pad.invert");
    // Up from the first row goes round to the last, then up to pad.invert.
    for (int i = 0; i < SETTING_COUNT && !panelChoiceIsSetting(invert); ++i)
        press(SDL_CONTROLLER_BUTTON_DPAD_UP);
    ASSERT_TRUE(panelChoiceIsSetting(invert)) << chosenPanelLine();
    // Nothing walks behind the panel.
    pad.stick(true, 0, 1);
    run(0.5);
    pad.stick(true, 0, 0);
    EXPECT_EQ(walked(), 0);
    press(SDL_CONTROLLER_BUTTON_A);
    EXPECT_TRUE(settingFlag(invert));
    press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    EXPECT_FALSE(settingFlag(invert));
    press(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    EXPECT_TRUE(settingFlag(invert));
    press(SDL_CONTROLLER_BUTTON_B);
    EXPECT_FALSE(settingsPanelOpen());

    std::ifstream file(folder + "/settings.ini");
    std::stringstream saved;
    saved << file.rdbuf();
    EXPECT_NE(saved.str().find("[pad]"), std::string::npos) << saved.str();
    EXPECT_NE(saved.str().find("invert = true"), std::string::npos) << saved.str();
    // And it is in force: pushing up now looks down.
    pad.stick(false, 0, 1);
    run(0.25);
    EXPECT_LT(camera.pitch, 0);
}

} // namespace

namespace {

// Another window of the test's own on the same server, given the keyboard focus and then
// handing it back.
struct OtherWindow {
    Display *display = XOpenDisplay(nullptr);
    Window window = None;
    void takeFocus() {
        window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 50, 50, 0, 0, 0);
        XMapWindow(display, window);
        XSync(display, False);
        // Mapped before it can have the focus.
        for (int i = 0; i < 200; ++i) {
            XWindowAttributes attributes;
            XGetWindowAttributes(display, window, &attributes);
            if (attributes.map_state == IsViewable) break;
            XSync(display, False);
        }
        XSetInputFocus(display, window, RevertToPointerRoot, CurrentTime);
        XSync(display, False);
    }
    void giveBack(Window to) {
        XSetInputFocus(display, to, RevertToPointerRoot, CurrentTime);
        XSync(display, False);
    }
    ~OtherWindow() {
        if (window != None) XDestroyWindow(display, window);
        XCloseDisplay(display);
    }
};

} // namespace

// While another window has the keyboard, the pad walks, turns and presses nothing; what it held
// meanwhile is not replayed when the focus comes back, and then it works again.
TEST_F(PadProgram, DoesNothingWhileAnotherWindowHasTheFocus) {
    const Window ours = glXGetCurrentDrawable();
    ASSERT_NE(ours, None);
    OtherWindow other;
    ASSERT_NE(other.display, nullptr);
    tick(); // the focus watcher in place
    other.takeFocus();
    tick();
    pad.stick(true, 0, 1);
    pad.stick(false, 1, 0);
    pad.button(SDL_CONTROLLER_BUTTON_X, true);
    pad.button(SDL_CONTROLLER_BUTTON_Y, true);
    run(0.5);
    EXPECT_NEAR(walked(), 0, 1e-6);
    EXPECT_FLOAT_EQ(camera.yaw, START.yaw);
    EXPECT_EQ(glutGet(GLUT_FULL_SCREEN), 0);
    EXPECT_FALSE(inWalkMode());

    other.giveBack(ours);
    pad.stick(false, 0, 0);
    run(0.25);
    EXPECT_FALSE(inWalkMode()) << "Y held all along is no new press";
    EXPECT_EQ(glutGet(GLUT_FULL_SCREEN), 0) << "nor is X";
    EXPECT_GT(walked(), 0.5) << "the stick walks again";
    pad.button(SDL_CONTROLLER_BUTTON_Y, false);
    tick();
    press(SDL_CONTROLLER_BUTTON_Y);
    EXPECT_TRUE(inWalkMode()) << "a press after the focus came back";
    pad.button(SDL_CONTROLLER_BUTTON_X, false);
    pad.stick(true, 0, 0);
}

// A joystick SDL has no game controller mapping for is named in the help, with where a mapping
// goes; unplugged, the line goes.
TEST_F(PadProgram, AJoystickWithoutAMappingIsNamedInTheHelp) {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_UNKNOWN;
    desc.naxes = 1;
    desc.nbuttons = 1;
    desc.name = "Odd stick";
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(index, 0) << SDL_GetError();
    tick();
    const std::string line =
        "No mapping for Odd stick: add one to " + folder + "/gamecontrollerdb.txt";
    EXPECT_NE(overlayText(0).find(line), std::string::npos) << overlayText(0);
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (std::string(SDL_JoystickNameForIndex(i)) == "Odd stick") SDL_JoystickDetachVirtual(i);
    tick();
    EXPECT_EQ(overlayText(0).find("No mapping"), std::string::npos);
}

// With a pad connected the help runs past what one print holds; it is drawn in pieces of whole
// lines, none cut, the last ending with the help's last line.
TEST_F(PadProgram, TheHelpWithAPadShowsEveryLine) {
    const std::string text = overlayText(0);
    ASSERT_GT(text.size(), 1023u) << "the case this guards";
    const std::vector<std::string> pieces = overlayPieces(text);
    ASSERT_GT(pieces.size(), 1u);
    std::string joined;
    for (const std::string &piece : pieces) {
        EXPECT_LT(piece.size(), 1024u);
        joined += (joined.empty() ? "" : "\n") + piece;
    }
    // Each piece after the first starts in the colour its first line was in.
    for (size_t p = 1; p < pieces.size(); ++p)
        EXPECT_EQ(pieces[p].substr(0, 3), "\\c(") << "piece " << p;
    const std::string lastLine = text.substr(text.rfind('\n') + 1);
    EXPECT_EQ(pieces.back().substr(pieces.back().size() - lastLine.size()), lastLine);
    for (const char *line : {"Gamepad", "D-pad up / down", "A or right trigger", "Esc"})
        EXPECT_NE(joined.find(line), std::string::npos) << line;
    size_t lines = 1, joinedLines = 1;
    for (char c : text)
        lines += c == '\n';
    for (char c : joined)
        joinedLines += c == '\n';
    EXPECT_EQ(joinedLines, lines);
}
