// Keyboard focus on the page: the window's blur event, which also comes when the tab is left.
#include "app/focus.h"

#include <emscripten/html5.h>

namespace {

bool listening = false;
bool blurred = false;

EM_BOOL onBlur(int, const EmscriptenFocusEvent *, void *) {
    blurred = true;
    return EM_FALSE;
}

} // namespace

bool keyboardFocusLost() {
    if (!listening) {
        emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, onBlur);
        listening = true;
    }
    const bool lost = blurred;
    blurred = false;
    return lost;
}
