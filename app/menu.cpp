// The right-button pop-up menu: white light, full screen, wireframe, filled, quit.
#include "app/menu.h"

#include "app/full_screen.h"
#include "nav/mouse.h"

#include <GL/freeglut.h>
#include <GL/glx.h>
#include <X11/Xlib.h>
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

// GLUT places its menu in screen pixels, but reads a button released over the program's window in
// that window's pixels: the two agree only while the window's inside starts at the screen's
// corner, which a window manager's frame or a moved window breaks (a drag released on an entry
// then takes another one, or none). The press that opens the menu holds the pointer for the
// program's window; letting that hold go sends the moves and the release over the menu to the
// menu's own window, in its own pixels. Only GLUT's connection holds the pointer, so only it can
// let go: its context is the current one while GLUT reports the menu up.
void letPointerGoToMenu() {
    Display *display = glXGetCurrentDisplay();
    if (!display) return;
    XUngrabPointer(display, CurrentTime);
    XFlush(display);
}

void onMenuStatus(int status, int, int) {
    const bool up = status == GLUT_MENU_IN_USE;
    if (up) letPointerGoToMenu();
    holdMouseLook(up);
}

} // namespace

void createMenu() {
    glutMenuStatusFunc(onMenuStatus);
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
