// Full screen reached at start, by F11 or by the menu, then display.fullscreen chosen in the F2
// panel: the window ends in the state the panel shows, whatever way it got where it was.
#include "app/callbacks.h"
#include "app/full_screen.h"
#include "app/menu.h"
#include "app/settings.h"
#include "app/settings_effects.h"
#include "app/settings_file.h"
#include "app/settings_menu.h"
#include "support/gl_test.h"
#include "support/panel_text.h"
#include "support/process.h"
#include "support/settings_reset.h"
#include "support/x_probe.h"

#include <GL/freeglut.h>

namespace {

enum Way { AT_START, BY_F11, BY_MENU };

struct FullScreenCase {
    const char *name;
    Way way;
    bool panelValue; // display.fullscreen as the panel shows it after the last change
};

const FullScreenCase CASES[] = {
    {"StartThenPanelTrue", AT_START, true}, {"StartThenPanelFalse", AT_START, false},
    {"F11ThenPanelTrue", BY_F11, true},     {"F11ThenPanelFalse", BY_F11, false},
    {"MenuThenPanelTrue", BY_MENU, true},   {"MenuThenPanelFalse", BY_MENU, false},
};

// GLUT changes the window when it next handles events; the reshape follows.
testing::AssertionResult windowBecomes(bool full) {
    const int width = full ? glutGet(GLUT_SCREEN_WIDTH) : 640;
    const int height = full ? glutGet(GLUT_SCREEN_HEIGHT) : 480;
    if (eventually([&] {
            glutMainLoopEvent();
            return glutGet(GLUT_FULL_SCREEN) == (full ? 1 : 0) &&
                   glutGet(GLUT_WINDOW_WIDTH) == width && glutGet(GLUT_WINDOW_HEIGHT) == height;
        }))
        return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << "full screen " << glutGet(GLUT_FULL_SCREEN) << ", " << glutGet(GLUT_WINDOW_WIDTH)
           << " x " << glutGet(GLUT_WINDOW_HEIGHT) << ", not " << full << ", " << width << " x "
           << height;
}

class FullScreen : public testing::TestWithParam<FullScreenCase> {
  protected:
    void SetUp() override {
        // The window's size is watched: no other window may share its X server.
        usePrivateDisplay();
        openTestWindow();
        setFullScreen(false);
        ASSERT_TRUE(windowBecomes(false));
        path = makeTempDir() + "/settings.ini";
    }
    void TearDown() override {
        closeSettingsPanel();
        resetSettings();
        setFullScreen(false);
        EXPECT_TRUE(windowBecomes(false));
    }
    std::string path;
};

TEST_P(FullScreen, ThePanelsValueIsTheWindowsState) {
    const FullScreenCase &c = GetParam();
    resetSettings();
    useSettingsFile(path.c_str());
    if (c.way == AT_START) {
        std::string error;
        ASSERT_TRUE(addSettingOverride("display.fullscreen=true", &error)) << error;
    }
    loadSettings();
    applySettingsAtStart();
    if (c.way == BY_F11) onAppSpecialKey(GLUT_KEY_F11, 0, 0);
    if (c.way == BY_MENU) onMenu(MENU_FULL_SCREEN);
    ASSERT_TRUE(windowBecomes(true)) << "full screen before the panel";

    // F2, Down to display.fullscreen, then Right: off, and on again where that is wanted.
    onAppSpecialKey(GLUT_KEY_F2, 0, 0);
    ASSERT_TRUE(settingsPanelOpen());
    for (int i = 0; i < SETTING_COUNT && !panelChoiceIsSetting(SET_DISPLAY_FULLSCREEN); ++i)
        onAppSpecialKey(GLUT_KEY_DOWN, 0, 0);
    ASSERT_TRUE(panelChoiceIsSetting(SET_DISPLAY_FULLSCREEN)) << chosenPanelLine();
    const std::string wanted = c.panelValue ? "true" : "false";
    // The row shows the window as it is, whoever put it there; so every press changes the
    // window, the first one included.
    EXPECT_EQ(settingValueLabel(SET_DISPLAY_FULLSCREEN), "on") << "as the panel opens";
    const int presses = c.panelValue ? 2 : 1;
    for (int press = 0; press < presses; ++press) {
        onAppSpecialKey(GLUT_KEY_RIGHT, 0, 0);
        const bool shown = settingText(SET_DISPLAY_FULLSCREEN) == "true";
        EXPECT_EQ(shown, press % 2 == 1) << "after press " << press + 1;
        // Each change is carried out before the next, as a person sees it happen.
        EXPECT_TRUE(windowBecomes(shown)) << "after press " << press + 1;
    }
    ASSERT_EQ(settingText(SET_DISPLAY_FULLSCREEN), wanted);
    EXPECT_EQ(glutGet(GLUT_FULL_SCREEN), c.panelValue ? 1 : 0);
    EXPECT_EQ(fullScreen(), c.panelValue);
    EXPECT_EQ(readFile(path), "[display]\nfullscreen = " + wanted + "\n");
}

INSTANTIATE_TEST_SUITE_P(Ways, FullScreen, testing::ValuesIn(CASES),
                         [](const testing::TestParamInfo<FullScreenCase> &info) {
                             return std::string(info.param.name);
                         });

// F11 flips the state through the one owner, and the menu only ever goes to full screen.
TEST(FullScreenOwner, F11FlipsAndTheMenuOnlyGoesToFullScreen) {
    usePrivateDisplay();
    openTestWindow();
    setFullScreen(false);
    ASSERT_TRUE(windowBecomes(false));
    struct Step {
        void (*input)();
        bool after;
    };
    const Step STEPS[] = {
        {[] { onAppSpecialKey(GLUT_KEY_F11, 0, 0); }, true},
        {[] { onMenu(MENU_FULL_SCREEN); }, true},
        {[] { onAppSpecialKey(GLUT_KEY_F11, 0, 0); }, false},
        {[] { onMenu(MENU_FULL_SCREEN); }, true},
        {[] { setFullScreen(true); }, true},
        {[] { setFullScreen(false); }, false},
        {[] { setFullScreen(false); }, false},
    };
    int step = 0;
    for (const Step &s : STEPS) {
        s.input();
        EXPECT_TRUE(windowBecomes(s.after)) << "step " << step;
        EXPECT_EQ(fullScreen(), s.after) << "step " << step;
        ++step;
    }
}

} // namespace
