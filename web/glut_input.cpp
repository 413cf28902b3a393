// GLUT's input on the page: the browser's key and mouse events as GLUT's callbacks, and pointer
// lock for the captured pointer.
#include "web/glut_input.h"

#include "web/glut_menu.h"
#include "web/glut_window.h"
#include "web/page_calls.h"
#include "web/render_scale.h"
#include "web/sound_device.h"
#include "web/xr.h"

#include <GL/freeglut_std.h>
#include <cstring>
#include <emscripten/html5.h>

namespace {

struct Input {
    void (*keyboard)(unsigned char, int, int) = nullptr;   // a character key pressed
    void (*keyboardUp)(unsigned char, int, int) = nullptr; // a character key released
    void (*special)(int, int, int) = nullptr;              // a special key (F1, arrows) pressed
    void (*specialUp)(int, int, int) = nullptr;            // a special key released
    void (*mouse)(int, int, int, int) = nullptr;           // a button pressed or released
    void (*motion)(int, int) = nullptr;                    // a move with a button down
    void (*passiveMotion)(int, int) = nullptr;             // a move with no button down
    int cursor = GLUT_CURSOR_INHERIT; // the program asks for the pointer by hiding the cursor
    bool pointerLocked = false;       // the page holds the pointer by pointer lock
    int warpX = 0, warpY = 0;         // where the program last put the pointer: locked moves add up
    int pointerX = 0, pointerY = 0;   // the pointer as the program last heard of it, device pixels
    int buttonsDown = 0;              // a bit per GLUT button held
    int modifiers = 0;                // GLUT_ACTIVE_* of the last key or button event
    bool ignoreKeyRepeat = false;     // a held key's repeats reach no one
};
Input input;

struct SpecialKey {
    const char *name;
    int key;
};
const SpecialKey SPECIAL_KEYS[] = {
    {"F1", GLUT_KEY_F1},          {"F2", GLUT_KEY_F2},          {"F3", GLUT_KEY_F3},
    {"F4", GLUT_KEY_F4},          {"F5", GLUT_KEY_F5},          {"F6", GLUT_KEY_F6},
    {"F7", GLUT_KEY_F7},          {"F8", GLUT_KEY_F8},          {"F9", GLUT_KEY_F9},
    {"F10", GLUT_KEY_F10},        {"F11", GLUT_KEY_F11},        {"F12", GLUT_KEY_F12},
    {"ArrowLeft", GLUT_KEY_LEFT}, {"ArrowUp", GLUT_KEY_UP},     {"ArrowRight", GLUT_KEY_RIGHT},
    {"ArrowDown", GLUT_KEY_DOWN}, {"PageUp", GLUT_KEY_PAGE_UP}, {"PageDown", GLUT_KEY_PAGE_DOWN},
    {"Home", GLUT_KEY_HOME},      {"End", GLUT_KEY_END},        {"Insert", GLUT_KEY_INSERT},
};

struct NamedKey {
    const char *name;
    unsigned char key;
};
const NamedKey NAMED_KEYS[] = {
    {"Escape", 27}, {"Enter", 13}, {"Backspace", 8}, {"Tab", 9}, {"Delete", 127},
};

void updateModifiers(bool shift, bool ctrl, bool alt) {
    input.modifiers = (shift ? GLUT_ACTIVE_SHIFT : 0) | (ctrl ? GLUT_ACTIVE_CTRL : 0) |
                      (alt ? GLUT_ACTIVE_ALT : 0);
}

// A key as GLUT names it: a special key's number, or a character; false if it has no name.
bool glutKey(const char *name, bool *special, int *key) {
    for (const SpecialKey &k : SPECIAL_KEYS)
        if (std::strcmp(name, k.name) == 0) {
            *special = true;
            *key = k.key;
            return true;
        }
    *special = false;
    *key = 0;
    for (const NamedKey &k : NAMED_KEYS)
        if (std::strcmp(name, k.name) == 0) *key = k.key;
    // A printable key of one byte; accented letters have no meaning to the program.
    if (!*key && name[0] && !name[1] && static_cast<unsigned char>(name[0]) < 128)
        *key = static_cast<unsigned char>(name[0]);
    return *key != 0;
}

EM_BOOL onKey(int eventType, const EmscriptenKeyboardEvent *e, void *) {
    updateModifiers(e->shiftKey, e->ctrlKey, e->altKey);
    // Browser shortcuts stay the browser's.
    if (e->ctrlKey || e->metaKey) return EM_FALSE;
    bool special;
    int key;
    if (!glutKey(e->key, &special, &key)) return EM_FALSE;
    const bool down = eventType == EMSCRIPTEN_EVENT_KEYDOWN;
    if (down) noteSoundGesture();
    if (down && e->repeat && input.ignoreKeyRepeat) return EM_TRUE;
    const unsigned char character = static_cast<unsigned char>(key);
    const int x = input.pointerX, y = input.pointerY;
    if (special && down && input.special) input.special(key, x, y);
    if (special && !down && input.specialUp) input.specialUp(key, x, y);
    if (!special && down && input.keyboard) input.keyboard(character, x, y);
    if (!special && !down && input.keyboardUp) input.keyboardUp(character, x, y);
    return EM_TRUE;
}

int glutButton(unsigned short button) {
    switch (button) {
    case 0: return GLUT_LEFT_BUTTON;
    case 1: return GLUT_MIDDLE_BUTTON;
    default: return GLUT_RIGHT_BUTTON;
    }
}

// The drawing buffer's pixels, which a share of the device's (display.render_scale) may make
// fewer than the device's.
void setPointer(const EmscriptenMouseEvent *e) {
    const double ratio = canvasPixelRatio();
    input.pointerX = static_cast<int>(e->targetX * ratio);
    input.pointerY = static_cast<int>(e->targetY * ratio);
}

bool wantsPointer() { return input.cursor == GLUT_CURSOR_NONE; }

EM_BOOL onMouseDown(int, const EmscriptenMouseEvent *e, void *) {
    noteSoundGesture();
    updateModifiers(e->shiftKey, e->ctrlKey, e->altKey);
    if (!input.pointerLocked) setPointer(e);
    const int button = glutButton(e->button);
    if (button == menuButton()) {
        // The menu is the page's; opening it hands the pointer back without telling the program.
        openMenu(e->clientX, e->clientY);
        if (input.pointerLocked) emscripten_exit_pointerlock();
        return EM_TRUE;
    }
    noteMenuClosed();
    // The program already holds the pointer (it takes it at start-up): this click only lets the
    // page lock it, as the browser allows only on a click.
    if (wantsPointer() && !input.pointerLocked && button == GLUT_LEFT_BUTTON) {
        emscripten_request_pointerlock(CANVAS, EM_FALSE);
        return EM_TRUE;
    }
    input.buttonsDown |= 1 << button;
    if (input.mouse) input.mouse(button, GLUT_DOWN, input.pointerX, input.pointerY);
    return EM_TRUE;
}

EM_BOOL onMouseUp(int, const EmscriptenMouseEvent *e, void *) {
    const int button = glutButton(e->button);
    if (!(input.buttonsDown & (1 << button))) return EM_FALSE;
    input.buttonsDown &= ~(1 << button);
    if (!input.pointerLocked) setPointer(e);
    if (input.mouse) input.mouse(button, GLUT_UP, input.pointerX, input.pointerY);
    return EM_TRUE;
}

// Under pointer lock there is no position, only movement: it is reported from where the program
// last put the pointer, which is what a warp followed by a move reports on the desktop.
EM_BOOL onMouseMove(int, const EmscriptenMouseEvent *e, void *) {
    // The document may hold the lock before its change event has reached us: a move made at
    // once after the lock is already movement.
    EmscriptenPointerlockChangeEvent lock;
    if (!input.pointerLocked &&
        emscripten_get_pointerlock_status(&lock) == EMSCRIPTEN_RESULT_SUCCESS)
        input.pointerLocked = lock.isActive;
    if (input.pointerLocked) {
        if (e->movementX == 0 && e->movementY == 0) return EM_TRUE;
        input.pointerX = input.warpX + static_cast<int>(e->movementX);
        input.pointerY = input.warpY + static_cast<int>(e->movementY);
    } else {
        // Unlocked, the program must not take the distance to its centre for a turn.
        if (wantsPointer()) return EM_FALSE;
        setPointer(e);
    }
    void (*move)(int, int) = input.buttonsDown ? input.motion : input.passiveMotion;
    // In a headset the head looks: the mouse does not.
    if (move && !headsetOn()) move(input.pointerX, input.pointerY);
    return EM_TRUE;
}

EM_BOOL onPointerLockChange(int, const EmscriptenPointerlockChangeEvent *e, void *) {
    const bool was = input.pointerLocked;
    input.pointerLocked = e->isActive;
    // The browser let go (Escape): to the program that is the click that releases the pointer.
    if (was && !input.pointerLocked && wantsPointer() && !menuIsOpen() && input.mouse) {
        input.mouse(GLUT_LEFT_BUTTON, GLUT_DOWN, input.warpX, input.warpY);
        input.mouse(GLUT_LEFT_BUTTON, GLUT_UP, input.warpX, input.warpY);
        // Its Escape reached no one: the page says how to take the pointer again.
        page_pointerFreed();
    }
    return EM_TRUE;
}

} // namespace

void listenForInput() {
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, onKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, onKey);
    emscripten_set_mousedown_callback(CANVAS, nullptr, EM_FALSE, onMouseDown);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, onMouseUp);
    emscripten_set_mousemove_callback(CANVAS, nullptr, EM_FALSE, onMouseMove);
    emscripten_set_pointerlockchange_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_FALSE,
                                              onPointerLockChange);
}

void letPointerGo() {
    if (input.pointerLocked) emscripten_exit_pointerlock();
}

int currentCursor() { return input.cursor; }

extern "C" {

void web_glutKeyboardFunc(void (*f)(unsigned char, int, int)) { input.keyboard = f; }
void web_glutSpecialFunc(void (*f)(int, int, int)) { input.special = f; }
void web_glutKeyboardUpFunc(void (*f)(unsigned char, int, int)) { input.keyboardUp = f; }
void web_glutSpecialUpFunc(void (*f)(int, int, int)) { input.specialUp = f; }
void web_glutIgnoreKeyRepeat(int ignore) { input.ignoreKeyRepeat = ignore != 0; }
void web_glutMouseFunc(void (*f)(int, int, int, int)) { input.mouse = f; }
void web_glutMotionFunc(void (*f)(int, int)) { input.motion = f; }
void web_glutPassiveMotionFunc(void (*f)(int, int)) { input.passiveMotion = f; }
int web_glutGetModifiers() { return input.modifiers; }

void web_glutSetCursor(int shape) {
    input.cursor = shape;
    page_showCursor(shape != GLUT_CURSOR_NONE);
    // Capture is asked for from a click, where the browser allows the lock; a release lets go.
    if (wantsPointer() && !input.pointerLocked)
        emscripten_request_pointerlock(CANVAS, EM_FALSE);
    else if (!wantsPointer() && input.pointerLocked)
        emscripten_exit_pointerlock();
}

// The pointer cannot be moved in a page; under lock, movement is counted from here instead.
void web_glutWarpPointer(int x, int y) {
    input.warpX = x;
    input.warpY = y;
}

} // extern "C"
