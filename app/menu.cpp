// The right-button pop-up menu: white light, full screen, wireframe, filled, quit.
#include "app/menu.h"

#include "app/full_screen.h"

#include <GL/glut.h>
#include <cstdlib>

bool whiteLightOn = true;

namespace {

struct MenuEntry {
    const char *label;
    MenuCommand value;
};

const MenuEntry MENU_ENTRIES[] = {
    {"Lumiere blanche on/off", MENU_WHITE_LIGHT},
    {"Plein ecran", MENU_FULL_SCREEN},
    {"Mode fil de fer", MENU_WIREFRAME},
    {"Mode normale", MENU_FILLED},
    {"Quitter", MENU_QUIT},
};

} // namespace

void createMenu() {
    glutCreateMenu(onMenu);
    for (const MenuEntry &entry : MENU_ENTRIES)
        glutAddMenuEntry(entry.label, entry.value);
    glutAttachMenu(GLUT_RIGHT_BUTTON);
}

void onMenu(int value) {
    switch (value) {
    case MENU_WHITE_LIGHT:
        whiteLightOn = !whiteLightOn;
        if (whiteLightOn)
            glEnable(GL_LIGHT0);
        else
            glDisable(GL_LIGHT0);
        break;
    // One way only: chosen again, it changes nothing.
    case MENU_FULL_SCREEN: setFullScreen(true); break;
    // Only front faces: the mirror pass draws back faces, so the reflection stays filled.
    case MENU_WIREFRAME: glPolygonMode(GL_FRONT, GL_LINE); break;
    case MENU_FILLED: glPolygonMode(GL_FRONT, GL_FILL); break;
    // Quits at once, without giving the pointer back.
    case MENU_QUIT: std::exit(0);
    default: return;
    }
    glutPostRedisplay();
}
