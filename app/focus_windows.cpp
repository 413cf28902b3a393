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

HWND watched = nullptr; // the window whose messages pass through watchFocus first
// GLUT's window procedure, which every message goes on to; freeglut gives all its windows the one.
WNDPROC glutProcedure = nullptr;
bool lost = false; // the focus went elsewhere since it was last asked

LRESULT CALLBACK watchFocus(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Focus moving into a window of our own does not count.
    if (message == WM_KILLFOCUS && !IsChild(window, reinterpret_cast<HWND>(wParam))) lost = true;
    return CallWindowProcA(glutProcedure, window, message, wParam, lParam);
}

// Watches the window whose GL context is current: the one GLUT has just handed a key to. With
// no such window nothing can be watched, and F1 says so.
bool watchCurrentWindow() {
    const HDC context = wglGetCurrentDC();
    const HWND window = context ? WindowFromDC(context) : nullptr;
    setOverlayNotice(window ? nullptr : UNWATCHED_NOTICE);
    if (!window) return false;
    if (window != watched) {
        const LONG_PTR previous =
            SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(watchFocus));
        if (reinterpret_cast<WNDPROC>(previous) != watchFocus)
            glutProcedure = reinterpret_cast<WNDPROC>(previous);
        watched = window;
    }
    return true;
}

bool takeLoss() {
    const bool was = lost;
    lost = false;
    return was;
}

} // namespace

bool keyboardFocusLost() {
    if (watched == nullptr && !watchCurrentWindow()) return false;
    return takeLoss();
}

bool keyboardFocusLostBeforeKey() {
    if (!watchCurrentWindow()) return false;
    return takeLoss();
}

// The window has the keys when it, or a window of its own, is the one Windows gives them to.
bool windowHasFocus() {
    if (watched == nullptr) return true;
    const HWND focus = GetFocus();
    return focus == watched || IsChild(watched, focus);
}
