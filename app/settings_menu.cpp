// The F2 panel's workings: its rows made from the settings table, the keys and clicks that
// choose and change them, each change applied at once and saved.
#include "app/settings_menu.h"

#include "app/settings.h"
#include "app/settings_file.h"
#include "app/settings_effects.h"
#include "frame/settings_panel.h"
#include "nav/keyboard.h"
#include "nav/mouse.h"

#include <GL/glut.h>

namespace {

constexpr unsigned char KEY_ENTER = 13;
constexpr unsigned char KEY_SPACE = ' ';

int selected = 0;
std::string message;           // the last save's failure, shown until the next change
bool recapturePointer = false; // the pointer was held when the panel opened

std::string rowValue(int id) {
    if (settingInfo(id).type != TYPE_KEYS) return settingText(id);
    // The keys in force, and whether they come from the layout or were set one by one.
    return keysInForce(id) + (settingText(id).empty() ? "" : " (set)");
}

void showPanel() {
    PanelContent content;
    for (int id = 0; id < SETTING_COUNT; ++id)
        content.rows.push_back({settingName(id), rowValue(id)});
    content.selected = selected;
    content.path = settingsFilePath();
    content.message = message;
    showSettingsPanel(content);
    glutPostRedisplay();
}

void changeSelected(int direction) {
    if (!stepSetting(selected, direction)) return;
    applySettingChange(selected);
    message = saveSetting(selected);
    showPanel();
}

void choose(int row) {
    selected = (row + SETTING_COUNT) % SETTING_COUNT;
    showPanel();
}

} // namespace

void openSettingsPanel() {
    if (settingsPanelShown()) return;
    // The pointer is set free to click the rows, and held again on closing.
    recapturePointer = pointerCaptured();
    releasePointer();
    showPanel();
}

void closeSettingsPanel() {
    if (!settingsPanelShown()) return;
    hideSettingsPanel();
    if (recapturePointer) capturePointer(pointerCentreX(), pointerCentreY());
    recapturePointer = false;
    glutPostRedisplay();
}

void toggleSettingsPanel() {
    if (settingsPanelShown())
        closeSettingsPanel();
    else
        openSettingsPanel();
}

bool settingsPanelOpen() { return settingsPanelShown(); }

int settingsPanelSelection() { return selected; }

void onSettingsPanelKey(unsigned char key) {
    switch (key) {
    case KEY_ESCAPE: closeSettingsPanel(); break;
    case KEY_ENTER:
    case KEY_SPACE: changeSelected(1); break;
    default: break;
    }
}

void onSettingsPanelSpecialKey(int key) {
    switch (key) {
    case GLUT_KEY_UP: choose(selected - 1); break;
    case GLUT_KEY_DOWN: choose(selected + 1); break;
    case GLUT_KEY_LEFT: changeSelected(-1); break;
    case GLUT_KEY_RIGHT: changeSelected(1); break;
    default: break;
    }
}

void onSettingsPanelMouse(int button, int state, int x, int y) {
    if (button != GLUT_LEFT_BUTTON || state != GLUT_DOWN) return;
    const int row = settingsPanelRowAt(x, y, glutGet(GLUT_WINDOW_WIDTH),
                                       glutGet(GLUT_WINDOW_HEIGHT), SETTING_COUNT);
    if (row < 0) return;
    if (row == selected)
        changeSelected(1);
    else
        choose(row);
}
