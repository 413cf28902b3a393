// GLUT's menu on the page: the page's own list (index.html), filled by the program's entries and
// opened by the button it is attached to; a choice comes back through web_glutMenuChoice.
#include "web/glut_menu.h"

#include "web/page_calls.h"

#include <emscripten.h>

namespace {

struct Menu {
    void (*choice)(int) = nullptr; // the program's menu callback, told the entry's value
    int button = -1;               // the GLUT button that opens it; -1: none yet
    bool open = false;             // shown, as far as the program's clicks tell
};
Menu menu;

} // namespace

int menuButton() { return menu.button; }

void openMenu(long x, long y) {
    menu.open = true;
    page_showMenu(x, y);
}

void noteMenuClosed() { menu.open = false; }

bool menuIsOpen() { return menu.open; }

extern "C" {

// The page's click on an entry.
EMSCRIPTEN_KEEPALIVE void web_glutMenuChoice(int value) {
    menu.open = false;
    if (menu.choice) menu.choice(value);
}

int web_glutCreateMenu(void (*f)(int)) {
    menu.choice = f;
    return 1;
}
void web_glutAddMenuEntry(const char *label, int value) { page_addMenuEntry(label, value); }
void web_glutAttachMenu(int button) { menu.button = button; }

} // extern "C"
