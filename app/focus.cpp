// Keyboard focus, which GLUT does not report: a second connection to the X server listens for
// the window's focus events. Event masks are kept per connection, so GLUT's own is untouched.
#include "app/focus.h"

#include <GL/glx.h>
#include <X11/Xlib.h>

namespace {

Display *watcher = nullptr;
bool cannotWatch = false;

bool startWatching() {
    if (watcher) return true;
    if (cannotWatch) return false;
    Display *window = glXGetCurrentDisplay();
    const GLXDrawable drawable = glXGetCurrentDrawable();
    if (window && drawable) watcher = XOpenDisplay(DisplayString(window));
    if (!watcher) {
        cannotWatch = true;
        return false;
    }
    // GLUT draws into its top-level window itself, so the drawable is the window that takes
    // the focus.
    XSelectInput(watcher, drawable, FocusChangeMask);
    // In force before the first question: another connection's focus change may come first.
    XSync(watcher, False);
    return true;
}

} // namespace

bool keyboardFocusLost() {
    if (!startWatching()) return false;
    bool lost = false;
    while (XPending(watcher)) {
        XEvent event;
        XNextEvent(watcher, &event);
        // A grab (a window manager's Alt+Tab) takes the key releases too, so it counts; focus
        // moving into a window of our own does not.
        if (event.type == FocusOut && event.xfocus.detail != NotifyInferior) lost = true;
    }
    return lost;
}
