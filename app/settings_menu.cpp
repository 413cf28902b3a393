// The F2 panel's workings: its rows made from the settings table under their headings, the keys
// and clicks that choose and change them, each change applied at once and saved.
#include "app/settings_menu.h"

#include "app/settings.h"
#include "app/settings_effects.h"
#include "app/settings_file.h"
#include "frame/settings_panel.h"
#include "nav/bindings.h"
#include "nav/keyboard.h"
#include "nav/mouse.h"
#include "text/language.h"

#include <GL/freeglut.h>
#include <vector>

namespace {

constexpr unsigned char KEY_ENTER = 13;
constexpr unsigned char KEY_SPACE = ' ';
constexpr unsigned char KEY_DELETE = 127;

// What the panel's workings remember while it is up and between showings.
struct SettingsMenuState {
    int selected;          // a setting id
    bool takingKey;        // the next key is the chosen key row's
    std::string message;   // the last change's note or failure, shown until the next change
    bool failed;           // message tells of a failed save
    bool recapturePointer; // the pointer was held when the panel opened
};
SettingsMenuState menu = {0, false, {}, false, false};

// The panel's rows from the top: a heading, then the settings under it in the table's order.
// Entries are setting ids, or -1 - h for heading h.
std::vector<int> panelEntries() {
    std::vector<int> entries;
    for (int h = 0; h < settingHeadingCount(); ++h) {
        bool headed = false;
        for (int id = 0; id < SETTING_COUNT; ++id) {
            if (settingHeadingOf(id) != h) continue;
            if (!headed) entries.push_back(-1 - h);
            headed = true;
            entries.push_back(id);
        }
    }
    return entries;
}

// The settings alone, in the panel's order, for Up and Down.
std::vector<int> panelOrder() {
    std::vector<int> order;
    for (int entry : panelEntries())
        if (entry >= 0) order.push_back(entry);
    return order;
}

bool isKeyRow(int id) { return settingInfo(id).type == TYPE_KEYS; }

std::string hintFor(int id) {
    if (menu.takingKey)
        return formatted(_("Press the key for %s; Esc cancels"), settingLabel(id).c_str());
    return translate(settingInfo(id).hint);
}

void showPanel() {
    PanelContent content;
    content.selected = 0;
    for (int entry : panelEntries()) {
        if (entry < 0) {
            content.rows.push_back({settingHeading(-1 - entry), "", true});
            continue;
        }
        if (entry == menu.selected) content.selected = static_cast<int>(content.rows.size());
        const bool waiting = menu.takingKey && entry == menu.selected;
        content.rows.push_back(
            {settingLabel(entry), waiting ? _("(a key?)") : settingValueLabel(entry), false});
    }
    content.hint = hintFor(menu.selected);
    content.path = settingsFilePath();
    content.message = menu.message;
    content.failed = menu.failed;
    showSettingsPanel(content);
    glutPostRedisplay();
}

void saveChange(int id) {
    applySettingChange(id);
    menu.message = saveSetting(id);
    menu.failed = !menu.message.empty();
}

void changeSelected(int direction) {
    mirrorLiveSettings();
    if (!stepSetting(menu.selected, direction)) return;
    saveChange(menu.selected);
    showPanel();
}

// Enter on a row: the next value, or on a key row the wait for its key.
void activateSelected() {
    if (!isKeyRow(menu.selected)) {
        changeSelected(1);
        return;
    }
    menu.takingKey = true;
    menu.message.clear();
    showPanel();
}

void setKeys(const std::string &names) {
    std::string canonical, why;
    if (!checkSettingValue(menu.selected, names, &canonical, &why)) return;
    setSettingText(menu.selected, canonical);
    saveChange(menu.selected);
}

// The key pressed while a key row waits for one: bound alone to its action, unless it has no
// name or another action has it; then it is named and the row waits on.
void takeKey(bool special, int key) {
#ifdef GLUT_KEY_SHIFT_L
    // freeglut reports Shift and the like before the key they change (the page's GLUT does not).
    if (special && key >= GLUT_KEY_SHIFT_L && key <= GLUT_KEY_ALT_R) return;
#endif
    const std::string name = keyNameOf(special, key);
    if (name.empty()) {
        menu.message = _("That key cannot be bound; press another");
        menu.failed = false;
        showPanel();
        return;
    }
    const int holder = commandSharingKey(commandOfKeySetting(menu.selected), special, key);
    if (holder != NO_COMMAND) {
        // TRANSLATORS: a key's name, then the name of the row that has it already.
        menu.message = formatted(_("%s is %s's key; press another"), keyNamesLabel(name).c_str(),
                                 settingLabel(keySettingOf(holder)).c_str());
        menu.failed = false;
        showPanel();
        return;
    }
    menu.takingKey = false;
    setKeys(name);
    if (!menu.failed)
        menu.message = settingLabel(menu.selected) + ": " + settingValueLabel(menu.selected);
    showPanel();
}

void cancelTakingKey() {
    menu.takingKey = false;
    menu.message.clear();
    showPanel();
}

void move(int direction) {
    const std::vector<int> order = panelOrder();
    int at = 0;
    while (at < static_cast<int>(order.size()) && order[static_cast<size_t>(at)] != menu.selected)
        ++at;
    const int count = static_cast<int>(order.size());
    menu.selected = order[static_cast<size_t>((at + direction + count) % count)];
    showPanel();
}

} // namespace

void openSettingsPanel() {
    if (settingsPanelShown()) return;
    // The pointer is set free to click the rows, and held again on closing.
    menu.recapturePointer = pointerCaptured();
    releasePointer();
    // What F11, the menu or the window manager changed since shows as it is. (Not at every
    // redraw of the panel: GLUT carries a change of its own out only later.)
    mirrorLiveSettings();
    showPanel();
}

void closeSettingsPanel() {
    menu.takingKey = false;
    if (!settingsPanelShown()) return;
    hideSettingsPanel();
    if (menu.recapturePointer) capturePointer(pointerCentreX(), pointerCentreY());
    menu.recapturePointer = false;
    glutPostRedisplay();
}

void toggleSettingsPanel() {
    if (settingsPanelShown())
        closeSettingsPanel();
    else
        openSettingsPanel();
}

bool settingsPanelOpen() { return settingsPanelShown(); }

void onSettingsPanelKey(unsigned char key) {
    if (menu.takingKey) {
        if (key == KEY_ESCAPE)
            cancelTakingKey();
        else
            takeKey(false, key);
        return;
    }
    switch (key) {
    case KEY_ESCAPE: closeSettingsPanel(); break;
    case KEY_ENTER:
    case KEY_SPACE: activateSelected(); break;
    case KEY_DELETE:
        if (isKeyRow(menu.selected) && !settingText(menu.selected).empty()) {
            setKeys("");
            showPanel();
        }
        break;
    default: break;
    }
}

void onSettingsPanelSpecialKey(int key) {
    if (menu.takingKey) {
        takeKey(true, key);
        return;
    }
    switch (key) {
    case GLUT_KEY_UP: move(-1); break;
    case GLUT_KEY_DOWN: move(1); break;
    case GLUT_KEY_LEFT: changeSelected(-1); break;
    case GLUT_KEY_RIGHT: changeSelected(1); break;
    default: break;
    }
}

void onSettingsPanelMouse(int button, int state, int x, int y) {
    if (button != GLUT_LEFT_BUTTON || state != GLUT_DOWN || menu.takingKey) return;
    const int row =
        settingsPanelRowAt(x, y, glutGet(GLUT_WINDOW_WIDTH), glutGet(GLUT_WINDOW_HEIGHT));
    if (row < 0) return;
    const int id = panelEntries()[static_cast<size_t>(row)];
    if (id == menu.selected) {
        activateSelected();
    } else {
        menu.selected = id;
        showPanel();
    }
}
