// Keyboard focus on the page: the window's blur event, which also comes when the tab is left,
// and the page turning hidden (a phone's app switcher), after which no key release arrives.
#include "app/focus.h"

#include "web/sound_device.h"

#include <emscripten/html5.h>

namespace {

// What the page's focus watch remembers.
struct PageFocus {
    bool listening; // the blur, focus and visibility callbacks are set
    bool blurred;   // the page lost the focus or turned hidden since the last question
    bool focused;   // the window has the focus; true until the page is left
};
PageFocus page = {false, false, true};

EM_BOOL onBlur(int, const EmscriptenFocusEvent *, void *) {
    page.blurred = true;
    page.focused = false;
    return EM_FALSE;
}

EM_BOOL onFocus(int, const EmscriptenFocusEvent *, void *) {
    page.focused = true;
    return EM_FALSE;
}

EM_BOOL onVisibilityChange(int, const EmscriptenVisibilityChangeEvent *e, void *) {
    if (e->hidden) page.blurred = true;
    pauseSoundWhileHidden(e->hidden);
    return EM_FALSE;
}

} // namespace

bool keyboardFocusLost() {
    if (!page.listening) {
        emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, onBlur);
        emscripten_set_focus_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, onFocus);
        emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, onVisibilityChange);
        page.listening = true;
    }
    const bool lost = page.blurred;
    page.blurred = false;
    return lost;
}

// The browser hands the page its blur and key events in the order they happened, so a blur
// before a key is already noted when the key comes.
bool keyboardFocusLostBeforeKey() { return keyboardFocusLost(); }

bool windowHasFocus() { return page.focused; }
