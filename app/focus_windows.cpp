// Keyboard focus, which GLUT does not report: the window's own messages, seen by a window
// procedure put in front of GLUT's. Messages reach it in the order they came, so a loss before a
// key is in before the key's own message is handled.
#include "app/focus.h"

#include "frame/overlay.h"
#include "text/language.h"

#include <windows.h>

namespace {

// What F1 says while no focus change can be seen: a key whose release went to another window
// stays down until pressed again.
constexpr const char *UNWATCHED_NOTICE = N_("Focus changes unseen: a held key may stick");

// What the focus watch remembers.
struct WindowsFocus {
    // GLUT's window procedure, which ours hands every message on to; freeglut gives all its
    // windows the one.
    WNDPROC glutProcedure;
    bool lost;    // the focus went elsewhere since it was last asked
    HWND watched; // the window whose messages pass through watchFocus first
};
WindowsFocus focus = {nullptr, false, nullptr};

LRESULT CALLBACK watchFocus(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Focus moving into a window of our own does not count.
    if (message == WM_KILLFOCUS && !IsChild(window, reinterpret_cast<HWND>(wParam)))
        focus.lost = true;
    return CallWindowProcA(focus.glutProcedure, window, message, wParam, lParam);
}

// Watches the window whose GL context is current: the one GLUT has just handed a key to. With
// no such window nothing can be watched, and F1 says so.
bool watchCurrentWindow() {
    const HDC context = wglGetCurrentDC();
    const HWND window = context ? WindowFromDC(context) : nullptr;
    setOverlayNotice(window ? nullptr : UNWATCHED_NOTICE);
    if (!window) return false;
    if (window != focus.watched) {
        const LONG_PTR previous =
            SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(watchFocus));
        if (reinterpret_cast<WNDPROC>(previous) != watchFocus)
            focus.glutProcedure = reinterpret_cast<WNDPROC>(previous);
        focus.watched = window;
    }
    return true;
}

bool takeLoss() {
    const bool was = focus.lost;
    focus.lost = false;
    return was;
}

} // namespace

bool keyboardFocusLost() {
    if (focus.watched == nullptr && !watchCurrentWindow()) return false;
    return takeLoss();
}

bool keyboardFocusLostBeforeKey() {
    if (!watchCurrentWindow()) return false;
    return takeLoss();
}

// The window has the keys when it, or a window of its own, is the one Windows gives them to.
bool windowHasFocus() {
    if (focus.watched == nullptr) return true;
    const HWND holder = GetFocus();
    return holder == focus.watched || IsChild(focus.watched, holder);
}
