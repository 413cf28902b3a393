// The walker's settings through the real callbacks: key layouts and bindings, mouse sensitivity
// and invert, smooth ghost motion at any key-repeat rate, and the stair rails.
#include "app/callbacks.h"
#include "frame/clock.h"
#include "app/settings.h"
#include "app/settings_effects.h"
#include "app/settings_file.h"
#include "frame/overlay.h"
#include "frame/tick.h"
#include "nav/camera.h"
#include "nav/keyboard.h"
#include "nav/mouse.h"
#include "nav/shot.h"
#include "nav/walk.h"
#include "support/gl_test.h"
#include "support/process.h"
#include "support/settings_reset.h"
#include "support/test_clock.h"

#include <GL/freeglut.h>
#include <algorithm>
#include <vector>

namespace {

constexpr Camera START = {0, 1.5f, 8, 0, 0};

// Settings as the program starts with them: no file, these --set lines, then their effects.
void startWith(const std::vector<const char *> &sets) {
    resetSettings();
    useSettingsFile((makeTempDir() + "/settings.ini").c_str());
    for (const char *set : sets) {
        std::string error;
        ASSERT_TRUE(addSettingOverride(set, &error)) << error;
    }
    loadSettings();
    applySettingsAtStart();
}

void press(bool special, int key) {
    if (special)
        onAppSpecialKey(key, 320, 240);
    else
        onAppKey(static_cast<unsigned char>(key), 320, 240);
}

void release(bool special, int key) {
    if (special)
        onSpecialKeyUp(key, 320, 240);
    else
        onKeyUp(static_cast<unsigned char>(key), 320, 240);
}

class WalkerSettings : public GlTest {
  protected:
    void SetUp() override {
        GlTest::SetUp();
        holdClock();
        placeCamera(START);
        while (shotInFlight)
            moveShot();
    }
    void TearDown() override {
        if (inWalkMode()) leaveWalkMode(programSeconds());
        // Back to the program's own keys and motion for whatever runs next in this process.
        startWith({});
        releaseClock();
    }
};

// ---- Keys ----

// What one press did, from the start: the eye, and the toggles.
struct KeyCase {
    const char *name;
    std::vector<const char *> sets;
    bool special;
    int key;
    Camera expected;
    bool invertToggled, fired, walking;
};

void PrintTo(const KeyCase &c, std::ostream *os) { *os << c.name; }

// A ghost step is a quarter of a unit, a turn one degree; yaw 359 is one degree right of 0.
constexpr Camera AHEAD = {0, 1.5f, 7.75f, 0, 0};
constexpr Camera BACK = {0, 1.5f, 8.25f, 0, 0};
constexpr Camera LEFT = {-0.25f, 1.5f, 8, 0, 0};
constexpr Camera RIGHT = {0.25f, 1.5f, 8, 0, 0};
constexpr Camera TURNED_LEFT = {0, 1.5f, 8, 1, 0};
constexpr Camera TURNED_RIGHT = {0, 1.5f, 8, 359, 0};
constexpr Camera UP = {0, 1.5f, 8, 0, 1};
constexpr Camera DOWN = {0, 1.5f, 8, 0, -1};

const std::vector<const char *> PROGRAM = {};
const std::vector<const char *> QWERTY = {"keys.layout=qwerty"};
const std::vector<const char *> AZERTY = {"keys.layout=azerty"};

const KeyCase KEY_CASES[] = {
    // The program's own keys, every one of them as before any settings existed.
    {"ProgramUp", PROGRAM, true, GLUT_KEY_UP, AHEAD, false, false, false},
    {"ProgramDown", PROGRAM, true, GLUT_KEY_DOWN, BACK, false, false, false},
    {"ProgramLeft", PROGRAM, true, GLUT_KEY_LEFT, TURNED_LEFT, false, false, false},
    {"ProgramRight", PROGRAM, true, GLUT_KEY_RIGHT, TURNED_RIGHT, false, false, false},
    {"Program_w", PROGRAM, false, 'w', LEFT, false, false, false},
    {"Program_W", PROGRAM, false, 'W', LEFT, false, false, false},
    {"Program_x", PROGRAM, false, 'x', RIGHT, false, false, false},
    {"Program_X", PROGRAM, false, 'X', RIGHT, false, false, false},
    {"Program_a", PROGRAM, false, 'a', UP, false, false, false},
    {"Program_A", PROGRAM, false, 'A', UP, false, false, false},
    {"Program_q", PROGRAM, false, 'q', DOWN, false, false, false},
    {"Program_Q", PROGRAM, false, 'Q', DOWN, false, false, false},
    {"Program_i", PROGRAM, false, 'i', START, true, false, false},
    {"Program_I", PROGRAM, false, 'I', START, true, false, false},
    {"Program_n", PROGRAM, false, 'n', START, false, true, false},
    {"Program_N_DoesNothing", PROGRAM, false, 'N', START, false, false, false},
    {"Program_g", PROGRAM, false, 'g', START, false, false, true},
    {"Program_G", PROGRAM, false, 'G', START, false, false, true},
    {"Program_s_DoesNothing", PROGRAM, false, 's', START, false, false, false},
    {"Program_d_DoesNothing", PROGRAM, false, 'd', START, false, false, false},
    // W/S walk, A/D step aside, R/F look, the arrows as before.
    {"Qwerty_w", QWERTY, false, 'w', AHEAD, false, false, false},
    {"Qwerty_W", QWERTY, false, 'W', AHEAD, false, false, false},
    {"Qwerty_s", QWERTY, false, 's', BACK, false, false, false},
    {"Qwerty_a", QWERTY, false, 'a', LEFT, false, false, false},
    {"Qwerty_d", QWERTY, false, 'd', RIGHT, false, false, false},
    {"Qwerty_r", QWERTY, false, 'r', UP, false, false, false},
    {"Qwerty_f", QWERTY, false, 'f', DOWN, false, false, false},
    {"QwertyUp", QWERTY, true, GLUT_KEY_UP, AHEAD, false, false, false},
    {"QwertyLeft", QWERTY, true, GLUT_KEY_LEFT, TURNED_LEFT, false, false, false},
    {"Qwerty_q_DoesNothing", QWERTY, false, 'q', START, false, false, false},
    {"Qwerty_x_DoesNothing", QWERTY, false, 'x', START, false, false, false},
    // Z/S walk, Q/D step aside.
    {"Azerty_z", AZERTY, false, 'z', AHEAD, false, false, false},
    {"Azerty_Z", AZERTY, false, 'Z', AHEAD, false, false, false},
    {"Azerty_s", AZERTY, false, 's', BACK, false, false, false},
    {"Azerty_q", AZERTY, false, 'q', LEFT, false, false, false},
    {"Azerty_d", AZERTY, false, 'd', RIGHT, false, false, false},
    {"Azerty_w_DoesNothing", AZERTY, false, 'w', START, false, false, false},
    // One action bound anew; the others keep the layout's keys.
    {"ForwardOnE", {"keys.forward=e"}, false, 'e', AHEAD, false, false, false},
    {"ForwardOnEShifted", {"keys.forward=e"}, false, 'E', AHEAD, false, false, false},
    {"ForwardOnE_UpDoesNothing", {"keys.forward=e"}, true, GLUT_KEY_UP, START, false, false, false},
    {"ForwardOnE_DownStillBack",
     {"keys.forward=e"},
     true,
     GLUT_KEY_DOWN,
     BACK,
     false,
     false,
     false},
    {"ForwardOnPageUpAndT",
     {"keys.forward=PageUp, t"},
     true,
     GLUT_KEY_PAGE_UP,
     AHEAD,
     false,
     false,
     false},
    {"ForwardOnPageUpAndT_t", {"keys.forward=PageUp, t"}, false, 't', AHEAD, false, false, false},
    {"LookUpOnSpace", {"keys.look_up=Space"}, false, ' ', UP, false, false, false},
    {"FireOnF", {"keys.fire=f"}, false, 'f', START, false, true, false},
    {"FireOnF_nDoesNothing", {"keys.fire=f"}, false, 'n', START, false, false, false},
    {"QwertyBackOnB", {"keys.layout=qwerty", "keys.back=b"}, false, 'b', BACK, false, false, false},
    {"QwertyBackOnB_sDoesNothing",
     {"keys.layout=qwerty", "keys.back=b"},
     false,
     's',
     START,
     false,
     false,
     false},
};

class KeySetting : public WalkerSettings, public testing::WithParamInterface<KeyCase> {};

TEST_P(KeySetting, ActsAsBound) {
    const KeyCase &c = GetParam();
    ASSERT_NO_FATAL_FAILURE(startWith(c.sets));
    ASSERT_TRUE(invertMouseY);
    ASSERT_FALSE(inWalkMode());
    press(c.special, c.key);
    release(c.special, c.key);
    EXPECT_EQ(inWalkMode(), c.walking);
    if (c.walking) return; // the walker stands where the building lets it
    EXPECT_NEAR(camera.x, c.expected.x, 1e-6);
    EXPECT_EQ(camera.y, 1.5f);
    EXPECT_NEAR(camera.z, c.expected.z, 1e-6);
    EXPECT_FLOAT_EQ(camera.yaw, c.expected.yaw);
    EXPECT_FLOAT_EQ(camera.pitch, c.expected.pitch);
    EXPECT_EQ(invertMouseY, !c.invertToggled);
    EXPECT_EQ(shotInFlight, c.fired);
}

INSTANTIATE_TEST_SUITE_P(Layouts, KeySetting, testing::ValuesIn(KEY_CASES),
                         [](const testing::TestParamInfo<KeyCase> &info) {
                             return std::string(info.param.name);
                         });

// In walk mode the layout's keys are held, and the clock walks: W for a second on QWERTY.
TEST_F(WalkerSettings, QwertyWalksForwardOnWInWalkMode) {
    loadTestScene();
    ASSERT_NO_FATAL_FAILURE(startWith(QWERTY));
    press(false, 'g');
    ASSERT_TRUE(inWalkMode());
    const float startZ = camera.z, startX = camera.x;
    press(false, 'w');
    for (int i = 0; i < 60; ++i) {
        advanceClock(1.0 / 60);
        onIdle();
    }
    release(false, 'W'); // shift pressed meanwhile: the release still ends the walk
    const float walkedZ = camera.z;
    EXPECT_NEAR(startZ - walkedZ, 3.0f, 1e-3);
    EXPECT_NEAR(camera.x, startX, 1e-3);
    for (int i = 0; i < 30; ++i) {
        advanceClock(1.0 / 60);
        onIdle();
    }
    EXPECT_EQ(camera.z, walkedZ);
}

// ---- Mouse ----

struct MouseCase {
    const char *name;
    std::vector<const char *> sets;
    int x, y; // where the pointer went from the centre at 320, 240
    float yaw, pitch;
};

void PrintTo(const MouseCase &c, std::ostream *os) { *os << c.name; }

const MouseCase MOUSE_CASES[] = {
    // As before: half a degree a pixel, and up the screen looks down.
    {"DefaultTenUpLooksDown", {}, 320, 230, 0, -5},
    {"DefaultTenRight", {}, 330, 240, 355, 0},
    {"InvertOffTenUpLooksUp", {"mouse.invert=false"}, 320, 230, 0, 5},
    {"InvertOffTenDownLooksDown", {"mouse.invert=false"}, 320, 250, 0, -5},
    {"SensitivityTenthTenRight", {"mouse.sensitivity=0.1"}, 330, 240, 359, 0},
    {"SensitivityTwoTenRight", {"mouse.sensitivity=2"}, 330, 240, 340, 0},
    {"SensitivityTwoTenLeft", {"mouse.sensitivity=2"}, 310, 240, 20, 0},
    {"SensitivityTwoInvertOffTenUp",
     {"mouse.sensitivity=2", "mouse.invert=false"},
     320,
     230,
     0,
     20},
    {"SensitivityTenthInvertedTenUp", {"mouse.sensitivity=0.1"}, 320, 230, 0, -1},
};

class MouseSetting : public OwnDisplayGlTest, public testing::WithParamInterface<MouseCase> {
  protected:
    void TearDown() override {
        releasePointer();
        startWith({});
    }
};

TEST_P(MouseSetting, TurnsAsSet) {
    const MouseCase &c = GetParam();
    placeCamera(START);
    ASSERT_NO_FATAL_FAILURE(startWith(c.sets));
    onAppMouseButton(GLUT_LEFT_BUTTON, GLUT_DOWN, 100, 100);
    ASSERT_TRUE(pointerCaptured());
    glutWarpPointer(c.x, c.y);
    onMouseMove(c.x, c.y);
    EXPECT_FLOAT_EQ(camera.yaw, c.yaw);
    EXPECT_FLOAT_EQ(camera.pitch, c.pitch);
    EXPECT_EQ(camera.x, 0.0f);
    EXPECT_EQ(camera.z, 8.0f);
}

INSTANTIATE_TEST_SUITE_P(Settings, MouseSetting, testing::ValuesIn(MOUSE_CASES),
                         [](const testing::TestParamInfo<MouseCase> &info) {
                             return std::string(info.param.name);
                         });

// I still flips the sense the setting started with.
TEST_F(WalkerSettings, InvertKeyFlipsTheSettingsSense) {
    ASSERT_NO_FATAL_FAILURE(startWith({"mouse.invert=false"}));
    EXPECT_FALSE(invertMouseY);
    press(false, 'i');
    EXPECT_TRUE(invertMouseY);
}

// ---- Smooth ghost motion ----

struct SmoothCase {
    const char *name;
    int pressesPerSecond; // the key repeat's rate, fed in as presses
    Camera start;
};

void PrintTo(const SmoothCase &c, std::ostream *os) { *os << c.name; }

// Also straight at the dais from just in front of it: the ghost passes through.
const SmoothCase SMOOTH_CASES[] = {
    {"RepeatAt30", 30, START},
    {"RepeatAt10", 10, START},
    {"RepeatAt30ThroughTheDais", 30, {0, 1.5f, 3.7f, 0, 0}},
    {"RepeatAt10ThroughTheDais", 10, {0, 1.5f, 3.7f, 0, 0}},
};

class SmoothGhost : public WalkerSettings, public testing::WithParamInterface<SmoothCase> {};

TEST_P(SmoothGhost, CoversThreeUnitsInASecondOfHeldUp) {
    const SmoothCase &c = GetParam();
    ASSERT_NO_FATAL_FAILURE(startWith({"motion.ghost=smooth"}));
    ASSERT_FALSE(inWalkMode());
    EXPECT_EQ(glutDeviceGet(GLUT_DEVICE_IGNORE_KEY_REPEAT), 1);
    placeCamera(c.start);
    onIdle();
    // 60 frames a second; the first press at once, then one every repeat period.
    constexpr int FRAMES = 60;
    const int framesPerPress = FRAMES / c.pressesPerSecond;
    for (int frame = 0; frame < FRAMES; ++frame) {
        if (frame % framesPerPress == 0) press(true, GLUT_KEY_UP);
        advanceClock(1.0 / FRAMES);
        onIdle();
    }
    release(true, GLUT_KEY_UP);
    const float moved = c.start.z - camera.z;
    std::printf("%s: moved %.4f units in one second\n", c.name, moved);
    EXPECT_NEAR(moved, 3.0f, 0.3f);
    EXPECT_NEAR(camera.x, c.start.x, 1e-4);
    EXPECT_EQ(camera.y, c.start.y) << "the ghost keeps its height";
    // Released, it stands.
    const float stopped = camera.z;
    for (int frame = 0; frame < 10; ++frame) {
        advanceClock(1.0 / FRAMES);
        onIdle();
    }
    EXPECT_EQ(camera.z, stopped);
}

INSTANTIATE_TEST_SUITE_P(Rates, SmoothGhost, testing::ValuesIn(SMOOTH_CASES),
                         [](const testing::TestParamInfo<SmoothCase> &info) {
                             return std::string(info.param.name);
                         });

// Left for half a second in smooth ghost motion turns at walk mode's 90 degrees a second, and
// the setting changed back in the panel gives a step per key and key repeat again.
TEST_F(WalkerSettings, SmoothGhostTurnsByTheClockAndStepsComeBack) {
    ASSERT_NO_FATAL_FAILURE(startWith({"motion.ghost=smooth"}));
    onIdle();
    press(true, GLUT_KEY_LEFT);
    for (int frame = 0; frame < 30; ++frame) {
        advanceClock(1.0 / 60);
        onIdle();
    }
    release(true, GLUT_KEY_LEFT);
    EXPECT_NEAR(camera.yaw, 45.0f, 1e-3);

    ASSERT_TRUE(stepSetting(SET_MOTION_GHOST, -1));
    applySettingChange(SET_MOTION_GHOST);
    EXPECT_EQ(glutDeviceGet(GLUT_DEVICE_IGNORE_KEY_REPEAT), 0);
    placeCamera(START);
    press(true, GLUT_KEY_UP);
    EXPECT_NEAR(camera.z, 7.75f, 1e-6);
    advanceClock(1);
    onIdle();
    release(true, GLUT_KEY_UP);
    EXPECT_NEAR(camera.z, 7.75f, 1e-6);
}

// QWERTY walks on Up and on W: letting go of one while the other is down keeps walking.
TEST_F(WalkerSettings, TwoKeysOfOneActionHoldItTillBothAreUp) {
    ASSERT_NO_FATAL_FAILURE(startWith({"keys.layout=qwerty", "motion.ghost=smooth"}));
    onIdle();
    const auto run = [](int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            advanceClock(1.0 / 60);
            onIdle();
        }
    };
    press(true, GLUT_KEY_UP);
    press(false, 'w');
    run(30);
    EXPECT_NEAR(camera.z, 6.5f, 1e-4);
    release(false, 'w');
    run(30);
    EXPECT_NEAR(camera.z, 5.0f, 1e-4) << "stopped with Up still down";
    release(true, GLUT_KEY_UP);
    run(30);
    EXPECT_NEAR(camera.z, 5.0f, 1e-4);
}

// ---- Stair rails ----

struct RailCase {
    const char *name;
    std::vector<const char *> sets;
    bool flipInPanel; // the rails' setting changed in the panel once in walk mode
    float x, y;       // where the eye ends
};

void PrintTo(const RailCase &c, std::ostream *os) { *os << c.name; }

// Mid-way up the first left flight at z 10.1, facing up it, the feet on the tread at 4.5.
// Railed, the body stops one radius short of the flight's edge at x -5.5; open, it steps off
// and falls to the floor.
const RailCase RAIL_CASES[] = {
    {"Default", {}, false, -5.75f, 6.0f},
    {"Off", {"walk.stair_rails=false"}, false, -3.0f, 1.5f},
    {"OnSet", {"walk.stair_rails=true"}, false, -5.75f, 6.0f},
    {"OffInThePanel", {}, true, -3.0f, 1.5f},
    {"OnInThePanel", {"walk.stair_rails=false"}, true, -5.75f, 6.0f},
};

class RailSetting : public WalkerSettings, public testing::WithParamInterface<RailCase> {};

TEST_P(RailSetting, StopsOrLetsTheWalkerOff) {
    const RailCase &c = GetParam();
    loadTestScene();
    ASSERT_NO_FATAL_FAILURE(startWith(c.sets));
    placeCamera({-6, 6, 10.1f, 180, 0});
    press(false, 'g');
    ASSERT_TRUE(inWalkMode());
    ASSERT_NEAR(camera.y, 6.0f, 1e-3) << "not standing on the tread";
    if (c.flipInPanel) {
        ASSERT_TRUE(stepSetting(SET_WALK_STAIR_RAILS, 1));
        applySettingChange(SET_WALK_STAIR_RAILS);
    }
    onIdle();
    // Step left (W in the program's keys) for a second, then stand for two.
    press(false, 'w');
    for (int i = 0; i < 60; ++i) {
        advanceClock(1.0 / 60);
        onIdle();
    }
    release(false, 'w');
    for (int i = 0; i < 120; ++i) {
        advanceClock(1.0 / 60);
        onIdle();
    }
    EXPECT_NEAR(camera.x, c.x, 0.02);
    EXPECT_NEAR(camera.y, c.y, 1e-3);
    EXPECT_NEAR(camera.z, 10.1f, 0.02);
}

INSTANTIATE_TEST_SUITE_P(Settings, RailSetting, testing::ValuesIn(RAIL_CASES),
                         [](const testing::TestParamInfo<RailCase> &info) {
                             return std::string(info.param.name);
                         });

} // namespace

// ---- Help ----

struct HelpCase {
    const char *name;
    std::vector<const char *> sets;
    std::vector<std::pair<const char *, const char *>> lines; // keys, action
};

void PrintTo(const HelpCase &c, std::ostream *os) { *os << c.name; }

const HelpCase HELP_CASES[] = {
    {"Program",
     {},
     {{"Up / Down", "walk forward / back"},
      {"Left / Right", "turn left / right"},
      {"W / X", "step left / right"},
      {"A / Q", "look up / down"},
      {"I", "invert vertical mouse look"},
      {"N", "fire a shot (told on the console)"},
      {"G", "ghost / walk mode"}}},
    {"Qwerty",
     {"keys.layout=qwerty"},
     {{"Up W / Down S", "walk forward / back"},
      {"Left / Right", "turn left / right"},
      {"A / D", "step left / right"},
      {"R / F", "look up / down"}}},
    {"Azerty",
     {"keys.layout=azerty"},
     {{"Up Z / Down S", "walk forward / back"}, {"Q / D", "step left / right"}}},
    {"Rebound",
     {"keys.fire=f", "keys.look_up=PageUp, Space"},
     {{"F", "fire a shot (told on the console)"}, {"PageUp Space / Q", "look up / down"}}},
};

// A line of the help as the test lays it out: the keys in a column 14 glyphs wide.
std::string helpLine(const char *keys, const char *action) {
    std::string line = std::string("\n") + keys + " ";
    line.resize(std::max<size_t>(line.size(), 15), ' ');
    return line + action;
}

class HelpKeys : public WalkerSettings, public testing::WithParamInterface<HelpCase> {};

TEST_P(HelpKeys, OverlayShowsTheKeysInForce) {
    const HelpCase &c = GetParam();
    ASSERT_NO_FATAL_FAILURE(startWith(c.sets));
    const std::string text = overlayText(8.0);
    for (const auto &[keys, action] : c.lines)
        EXPECT_NE(text.find(helpLine(keys, action)), std::string::npos)
            << keys << " " << action << " in\n"
            << text;
}

INSTANTIATE_TEST_SUITE_P(Layouts, HelpKeys, testing::ValuesIn(HELP_CASES),
                         [](const testing::TestParamInfo<HelpCase> &info) {
                             return std::string(info.param.name);
                         });

// --help reads the settings named before it, and lists their keys.
TEST(HelpOption, ListsTheKeysOfTheSettingsFile) {
    const std::string folder = makeTempDir();
    writeFile(folder + "/settings.ini", "[keys]\nlayout = azerty\nfire = f\n");
    const ProcessResult run = runProcess({"/usr/bin/env", "-u", "DISPLAY", VORANDEL_PROGRAM,
                                          "--settings", folder + "/settings.ini", "--help"},
                                         folder, 30);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.errors, "");
    for (const char *line :
         {"\n  Up Z / Down S   walk forward / back\n", "\n  Q / D           step left / right\n",
          "\n  F               fire a shot (told on the console)\n"})
        EXPECT_NE(run.output.find(line), std::string::npos) << line << " in\n" << run.output;
}
