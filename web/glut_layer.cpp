// GLUT on the page: the canvas as the window, the browser's events as GLUT's callbacks, pointer
// lock for the captured pointer, the page's own menu, and the frame loop of the browser.
#include "web/backend.h"
#include "web/context_loss.h"
#include "web/gl_entry.h"
// freeglut's standard part and the extensions the program calls (GLUT_FULL_SCREEN).
#include "web/include/GL/freeglut.h"

#include <GLES3/gl3.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <emscripten.h>
#include <emscripten/html5.h>

namespace {

constexpr const char *CANVAS = "#canvas";

struct Callbacks {
    void (*display)() = nullptr;
    void (*idle)() = nullptr;
    void (*reshape)(int, int) = nullptr;
    void (*keyboard)(unsigned char, int, int) = nullptr;
    void (*keyboardUp)(unsigned char, int, int) = nullptr;
    void (*special)(int, int, int) = nullptr;
    void (*specialUp)(int, int, int) = nullptr;
    void (*mouse)(int, int, int, int) = nullptr;
    void (*motion)(int, int) = nullptr;
    void (*passiveMotion)(int, int) = nullptr;
    void (*menu)(int) = nullptr;
};
Callbacks callbacks;

int windowWidth = 0, windowHeight = 0;
bool reshapeDue = true;
bool redisplayDue = true;
int cursor = GLUT_CURSOR_INHERIT;
// The program asks for the pointer by hiding the cursor; the page holds it by pointer lock.
bool pointerLocked = false;
bool menuOpen = false;
int warpX = 0, warpY = 0;
int pointerX = 0, pointerY = 0;
int buttonsDown = 0;
int menuButton = -1;
int modifiers = 0;
bool ignoreKeyRepeat = false;
// -1: the tick runs every frame; otherwise that many ticks run before the first frame and no
// more (the page's test-only "ticks" option, so pictures can be compared at a known tick).
int heldTicks = -1;
// The page's benchmark option: that many frames timed back to back, once the page has settled.
int benchFrames = 0;
unsigned int displayMode = GLUT_RGBA | GLUT_DOUBLE | GLUT_DEPTH;
constexpr int MARKED_FRAMES = 3;
int framesDrawn = 0;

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

bool devicePixels(double cssWidth, double cssHeight, int *width, int *height) {
    const double ratio = emscripten_get_device_pixel_ratio();
    *width = static_cast<int>(cssWidth * ratio + 0.5);
    *height = static_cast<int>(cssHeight * ratio + 0.5);
    return *width > 0 && *height > 0;
}

// The canvas fills the page; its drawing buffer follows, and the program hears it as a reshape.
void followCanvasSize() {
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size(CANVAS, &cssWidth, &cssHeight);
    int width, height;
    if (!devicePixels(cssWidth, cssHeight, &width, &height)) return;
    if (width != windowWidth || height != windowHeight) {
        emscripten_set_canvas_element_size(CANVAS, width, height);
        windowWidth = width;
        windowHeight = height;
        reshapeDue = true;
    }
    if (!reshapeDue) return;
    reshapeDue = false;
    if (callbacks.reshape)
        callbacks.reshape(windowWidth, windowHeight);
    else
        web_glViewport(0, 0, windowWidth, windowHeight);
    redisplayDue = true;
}

double now() { return emscripten_get_now(); }

// Waits until WebGL has finished drawing: reading a pixel back cannot happen any sooner.
void waitForDrawing() {
    unsigned char pixel[4];
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
}

// Milliseconds per frame: the program's tick and display, the part of it spent before WebGL
// takes over, and the cheapest frame (the same buffers cleared), each read back to finish.
void runBenchmark() {
    // The first frame uploads the textures' use and the lists' vertices: not what is measured.
    callbacks.display();
    waitForDrawing();
    double submitted = 0;
    const int drawsBefore = weblayer::backendDrawCount();
    const double start = now();
    for (int i = 0; i < benchFrames; ++i) {
        const double before = now();
        if (callbacks.idle) callbacks.idle();
        callbacks.display();
        submitted += now() - before;
        waitForDrawing();
    }
    const double frameMs = (now() - start) / benchFrames;
    const int draws = (weblayer::backendDrawCount() - drawsBefore) / benchFrames;
    const double floorStart = now();
    for (int i = 0; i < benchFrames; ++i) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        waitForDrawing();
    }
    const double floorMs = (now() - floorStart) / benchFrames;
    std::printf("web_frame_ms %.3f submit_ms %.3f floor_ms %.3f draws %d\n", frameMs,
                submitted / benchFrames, floorMs, draws);
    benchFrames = 0;
}

void frame() {
    // Nothing moves and nothing is drawn until the context is back.
    if (contextLost()) return;
    followCanvasSize();
    if (benchFrames > 0 && callbacks.display) runBenchmark();
    if (heldTicks < 0) {
        if (callbacks.idle) callbacks.idle();
    } else {
        // Held: nothing moves by itself, so each frame is drawn anew for whoever looks.
        redisplayDue = true;
    }
    if (redisplayDue && callbacks.display) {
        redisplayDue = false;
        callbacks.display();
        // The first frames, marked on the page's timeline (start-up time, tools/web-bench).
        if (framesDrawn < MARKED_FRAMES)
            EM_ASM({ performance.mark('vorandel-frame-' + $0); }, ++framesDrawn);
    }
}

void updateModifiers(bool shift, bool ctrl, bool alt) {
    modifiers = (shift ? GLUT_ACTIVE_SHIFT : 0) | (ctrl ? GLUT_ACTIVE_CTRL : 0) |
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
    if (down && e->repeat && ignoreKeyRepeat) return EM_TRUE;
    const unsigned char character = static_cast<unsigned char>(key);
    if (special && down && callbacks.special) callbacks.special(key, pointerX, pointerY);
    if (special && !down && callbacks.specialUp) callbacks.specialUp(key, pointerX, pointerY);
    if (!special && down && callbacks.keyboard) callbacks.keyboard(character, pointerX, pointerY);
    if (!special && !down && callbacks.keyboardUp)
        callbacks.keyboardUp(character, pointerX, pointerY);
    return EM_TRUE;
}

int glutButton(unsigned short button) {
    switch (button) {
    case 0: return GLUT_LEFT_BUTTON;
    case 1: return GLUT_MIDDLE_BUTTON;
    default: return GLUT_RIGHT_BUTTON;
    }
}

void setPointer(const EmscriptenMouseEvent *e) {
    const double ratio = emscripten_get_device_pixel_ratio();
    pointerX = static_cast<int>(e->targetX * ratio);
    pointerY = static_cast<int>(e->targetY * ratio);
}

bool wantsPointer() { return cursor == GLUT_CURSOR_NONE; }

EM_BOOL onMouseDown(int, const EmscriptenMouseEvent *e, void *) {
    updateModifiers(e->shiftKey, e->ctrlKey, e->altKey);
    if (!pointerLocked) setPointer(e);
    const int button = glutButton(e->button);
    if (button == menuButton) {
        // The menu is the page's; opening it hands the pointer back without telling the program.
        menuOpen = true;
        if (pointerLocked) emscripten_exit_pointerlock();
        EM_ASM({ Module.vorandelShowMenu($0, $1); }, e->clientX, e->clientY);
        return EM_TRUE;
    }
    menuOpen = false;
    // The program already holds the pointer (it takes it at start-up): this click only lets the
    // page lock it, as the browser allows only on a click.
    if (wantsPointer() && !pointerLocked && button == GLUT_LEFT_BUTTON) {
        emscripten_request_pointerlock(CANVAS, EM_FALSE);
        return EM_TRUE;
    }
    buttonsDown |= 1 << button;
    if (callbacks.mouse) callbacks.mouse(button, GLUT_DOWN, pointerX, pointerY);
    return EM_TRUE;
}

EM_BOOL onMouseUp(int, const EmscriptenMouseEvent *e, void *) {
    const int button = glutButton(e->button);
    if (!(buttonsDown & (1 << button))) return EM_FALSE;
    buttonsDown &= ~(1 << button);
    if (!pointerLocked) setPointer(e);
    if (callbacks.mouse) callbacks.mouse(button, GLUT_UP, pointerX, pointerY);
    return EM_TRUE;
}

// Under pointer lock there is no position, only movement: it is reported from where the program
// last put the pointer, which is what a warp followed by a move reports on the desktop.
EM_BOOL onMouseMove(int, const EmscriptenMouseEvent *e, void *) {
    // The document may hold the lock before its change event has reached us: a move made at
    // once after the lock is already movement.
    EmscriptenPointerlockChangeEvent lock;
    if (!pointerLocked && emscripten_get_pointerlock_status(&lock) == EMSCRIPTEN_RESULT_SUCCESS)
        pointerLocked = lock.isActive;
    int x, y;
    if (pointerLocked) {
        if (e->movementX == 0 && e->movementY == 0) return EM_TRUE;
        x = warpX + static_cast<int>(e->movementX);
        y = warpY + static_cast<int>(e->movementY);
        pointerX = x, pointerY = y;
    } else {
        // Unlocked, the program must not take the distance to its centre for a turn.
        if (wantsPointer()) return EM_FALSE;
        setPointer(e);
        x = pointerX, y = pointerY;
    }
    void (*move)(int, int) = buttonsDown ? callbacks.motion : callbacks.passiveMotion;
    if (move) move(x, y);
    return EM_TRUE;
}

EM_BOOL onPointerLockChange(int, const EmscriptenPointerlockChangeEvent *e, void *) {
    const bool was = pointerLocked;
    pointerLocked = e->isActive;
    // The browser let go (Escape): to the program that is the click that releases the pointer.
    if (was && !pointerLocked && wantsPointer() && !menuOpen && callbacks.mouse) {
        callbacks.mouse(GLUT_LEFT_BUTTON, GLUT_DOWN, warpX, warpY);
        callbacks.mouse(GLUT_LEFT_BUTTON, GLUT_UP, warpX, warpY);
        // Its Escape reached no one: the page says how to take the pointer again.
        EM_ASM({ Module.vorandelPointerFreed(); });
    }
    return EM_TRUE;
}

// The walk has ended: no more frames, and no event reaches the program any more.
void stopAtExit() {
    emscripten_cancel_main_loop();
    emscripten_html5_remove_all_event_listeners();
    if (pointerLocked) emscripten_exit_pointerlock();
}

} // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void web_glutMenuChoice(int value) {
    menuOpen = false;
    if (callbacks.menu) callbacks.menu(value);
}

void web_glutInit(int *, char **) {
    EM_ASM({ performance.mark('vorandel-main'); });
    heldTicks = EM_ASM_INT({ return Module.vorandelHeldTicks(); });
    benchFrames = EM_ASM_INT({ return Module.vorandelBenchFrames(); });
    std::atexit(stopAtExit);
}
void web_glutInitDisplayMode(unsigned int mode) { displayMode = mode; }
void web_glutInitWindowSize(int, int) {}
void web_glutInitWindowPosition(int, int) {}

int web_glutCreateWindow(const char *title) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    // The program never reads destination alpha; an opaque canvas keeps the page from showing
    // through where the floor blends.
    attributes.alpha = EM_FALSE;
    attributes.depth = (displayMode & GLUT_DEPTH) != 0;
    attributes.stencil = (displayMode & GLUT_STENCIL) != 0;
    // Mesa grants the desktop window four samples a pixel; the browser's multisampling matches.
    attributes.antialias = (displayMode & GLUT_MULTISAMPLE) != 0;
    // Asked first for a context that is not drawn in software; refused, any context will do,
    // and the page says the walk may be slow.
    attributes.failIfMajorPerformanceCaveat = EM_TRUE;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(CANVAS, &attributes);
    const bool refused = context <= 0;
    if (refused) {
        attributes.failIfMajorPerformanceCaveat = EM_FALSE;
        context = emscripten_webgl_create_context(CANVAS, &attributes);
    }
    if (context <= 0) {
        EM_ASM({ Module.vorandelNoWebGl(); });
        std::exit(1);
    }
    emscripten_webgl_make_context_current(context);
    weblayer::backendInit();
    watchContext(context);
    EM_ASM({ Module.vorandelCheckRenderer($0); }, refused);
    emscripten_set_window_title(title);
    followCanvasSize();
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, onKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, onKey);
    emscripten_set_mousedown_callback(CANVAS, nullptr, EM_FALSE, onMouseDown);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, onMouseUp);
    emscripten_set_mousemove_callback(CANVAS, nullptr, EM_FALSE, onMouseMove);
    emscripten_set_pointerlockchange_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_FALSE,
                                              onPointerLockChange);
    return 1;
}

void web_glutSetWindowTitle(const char *title) { emscripten_set_window_title(title); }
void web_glutDisplayFunc(void (*f)()) { callbacks.display = f; }
void web_glutIdleFunc(void (*f)()) { callbacks.idle = f; }
void web_glutReshapeFunc(void (*f)(int, int)) { callbacks.reshape = f; }
void web_glutKeyboardFunc(void (*f)(unsigned char, int, int)) { callbacks.keyboard = f; }
void web_glutSpecialFunc(void (*f)(int, int, int)) { callbacks.special = f; }
void web_glutKeyboardUpFunc(void (*f)(unsigned char, int, int)) { callbacks.keyboardUp = f; }
void web_glutSpecialUpFunc(void (*f)(int, int, int)) { callbacks.specialUp = f; }
void web_glutIgnoreKeyRepeat(int ignore) { ignoreKeyRepeat = ignore != 0; }
void web_glutMouseFunc(void (*f)(int, int, int, int)) { callbacks.mouse = f; }
void web_glutMotionFunc(void (*f)(int, int)) { callbacks.motion = f; }
void web_glutPassiveMotionFunc(void (*f)(int, int)) { callbacks.passiveMotion = f; }

void web_glutMainLoop() {
    EM_ASM({ performance.mark('vorandel-main-loop'); });
    reshapeDue = true;
    for (int tick = 0; tick < heldTicks; ++tick)
        if (callbacks.idle) callbacks.idle();
    emscripten_set_main_loop(frame, 0, EM_TRUE);
}

void web_glutPostRedisplay() { redisplayDue = true; }
// The browser shows the drawing buffer when the frame's callback returns.
void web_glutSwapBuffers() {}
void web_glutReshapeWindow(int, int) {}

int web_glutGet(GLenum query) {
    switch (query) {
    case GLUT_WINDOW_WIDTH: return windowWidth;
    case GLUT_WINDOW_HEIGHT: return windowHeight;
    case GLUT_WINDOW_CURSOR: return cursor;
    case GLUT_ELAPSED_TIME: return static_cast<int>(emscripten_get_now());
    case GLUT_SCREEN_WIDTH: return EM_ASM_INT({ return screen.width; });
    case GLUT_SCREEN_HEIGHT: return EM_ASM_INT({ return screen.height; });
    case GLUT_FULL_SCREEN: return EM_ASM_INT({ return Module.vorandelFullScreenOn() ? 1 : 0; });
    default: return 0;
    }
}
int web_glutGetModifiers() { return modifiers; }

void web_glutSetCursor(int shape) {
    cursor = shape;
    EM_ASM({ Module.canvas.style.cursor = $0 ? "none" : "auto"; }, shape == GLUT_CURSOR_NONE);
    // Capture is asked for from a click, where the browser allows the lock; a release lets go.
    if (wantsPointer() && !pointerLocked)
        emscripten_request_pointerlock(CANVAS, EM_FALSE);
    else if (!wantsPointer() && pointerLocked)
        emscripten_exit_pointerlock();
}

// The pointer cannot be moved in a page; under lock, movement is counted from here instead.
void web_glutWarpPointer(int x, int y) {
    warpX = x;
    warpY = y;
}

// Full screen for the whole page (the canvas follows); the menu's click makes it allowed.
void web_glutFullScreen() {
    EM_ASM({ Module.vorandelFullScreen(); });
}

void web_glutLeaveFullScreen() {
    EM_ASM({ Module.vorandelLeaveFullScreen(); });
}

int web_glutCreateMenu(void (*f)(int)) {
    callbacks.menu = f;
    return 1;
}
void web_glutAddMenuEntry(const char *label, int value) {
    EM_ASM({ Module.vorandelAddMenuEntry(UTF8ToString($0), $1); }, label, value);
}
void web_glutAttachMenu(int button) { menuButton = button; }

} // extern "C"
