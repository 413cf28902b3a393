// Keyboard focus, which GLUT does not report: a second connection to the X server listens for
// the window's focus events. Event masks are kept per connection, so GLUT's own is untouched.
#include "app/focus.h"

#include "frame/overlay.h"
#include "text/language.h"

#include <GL/glx.h>
#include <X11/Xlib.h>

namespace {

// What F1 says while no focus change can be seen: a key whose release went to another window
// stays down until pressed again.
constexpr const char *UNWATCHED_NOTICE = N_("Focus changes unseen: a held key may stick");

// What the focus watch remembers.
struct FocusState {
    Display *watcher;    // a connection of our own to the X server, sent the focus changes
    GLXDrawable watched; // the window whose focus changes the watcher is sent
    bool cannotConnect;  // the connection was tried and refused: no second try
    bool focused;        // as the last focus change said; true until one is seen
};
FocusState focus = {nullptr, None, false, true};

// Whether `window` lies inside `top` (a child window of GLUT's, say).
bool isInside(Window window, Window top) {
    for (int depth = 0; window != None && depth < 32; ++depth) {
        Window root = None, parent = None, *children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(focus.watcher, window, &root, &parent, &children, &count)) return false;
        if (children) XFree(children);
        if (parent == top) return true;
        if (parent == root) return false;
        window = parent;
    }
    return false;
}

// Watches the window whose GL context is current: the one GLUT has just handed a key to. With
// no such window (GLUT on no GLX display) nothing can be watched, and F1 says so; a server that
// refuses a second connection is not asked again.
bool watchCurrentWindow() {
    Display *window = glXGetCurrentDisplay();
    const GLXDrawable drawable = glXGetCurrentDrawable();
    const bool current = window != nullptr && drawable != None;
    if (current && !focus.watcher && !focus.cannotConnect) {
        focus.watcher = XOpenDisplay(DisplayString(window));
        focus.cannotConnect = focus.watcher == nullptr;
    }
    const bool watching = current && focus.watcher != nullptr;
    setOverlayNotice(watching ? nullptr : UNWATCHED_NOTICE);
    if (!watching) return false;
    if (drawable != focus.watched) {
        // GLUT draws into its top-level window itself, so the drawable is the window that takes
        // the focus.
        XSelectInput(focus.watcher, drawable, FocusChangeMask);
        // In force before the first question: another connection's focus change may come first.
        XSync(focus.watcher, False);
        focus.watched = drawable;
        // Where the focus is now; the changes from here on come as events. With the focus
        // following the pointer (PointerRoot) the window may well have the keys.
        Window holder = None;
        int revert = 0;
        XGetInputFocus(focus.watcher, &holder, &revert);
        focus.focused = holder == PointerRoot || holder == drawable || isInside(holder, drawable);
    }
    return true;
}

bool drainFocusEvents() {
    bool lost = false;
    while (XPending(focus.watcher)) {
        XEvent event;
        XNextEvent(focus.watcher, &event);
        // A grab (a window manager's Alt+Tab) takes the key releases too, so it counts; focus
        // moving into a window of our own does not.
        if (event.type == FocusOut && event.xfocus.detail != NotifyInferior) {
            lost = true;
            focus.focused = false;
        }
        if (event.type == FocusIn && event.xfocus.detail != NotifyPointer) focus.focused = true;
    }
    return lost;
}

} // namespace

bool keyboardFocusLost() {
    // Once watching, the idle asks GLX nothing: the calls a frame makes stay as they were.
    if (focus.watched == None && !watchCurrentWindow()) return false;
    return drainFocusEvents();
}

bool keyboardFocusLostBeforeKey() {
    if (!watchCurrentWindow()) return false;
    // The server queued the watcher's events in the order it made them: once its answer to a
    // round trip is in, so is every focus change made before the key event being handled.
    XSync(focus.watcher, False);
    return drainFocusEvents();
}

bool windowHasFocus() { return focus.watcher == nullptr || focus.focused; }
