// The right-button pop-up menu: white light, full screen, wireframe, filled, quit, each entry
// one of the program's commands.
#include "app/menu.h"

#include "nav/commands.h"

#include <GL/glut.h>

bool whiteLightOn = true;

namespace {

struct MenuEntry {
    const char *label;
    MenuCommand value;
    Command command;
};

const MenuEntry MENU_ENTRIES[] = {
    {"Lumiere blanche on/off", MENU_WHITE_LIGHT, CMD_WHITE_LIGHT},
    {"Plein ecran", MENU_FULL_SCREEN, CMD_FULL_SCREEN_ON},
    {"Mode fil de fer", MENU_WIREFRAME, CMD_WIREFRAME},
    {"Mode normale", MENU_FILLED, CMD_FILLED},
    {"Quitter", MENU_QUIT, CMD_QUIT_AT_ONCE},
};

} // namespace

void createMenu() {
    glutCreateMenu(onMenu);
    for (const MenuEntry &entry : MENU_ENTRIES)
        glutAddMenuEntry(entry.label, entry.value);
    glutAttachMenu(GLUT_RIGHT_BUTTON);
}

void onMenu(int value) {
    for (const MenuEntry &entry : MENU_ENTRIES) {
        if (entry.value != value) continue;
        runCommand({entry.command, true, 0, 0, 0});
        glutPostRedisplay();
    }
}

void switchWhiteLight() {
    whiteLightOn = !whiteLightOn;
    if (whiteLightOn)
        glEnable(GL_LIGHT0);
    else
        glDisable(GL_LIGHT0);
}
