// What the page's touch controls (web/touch.js) do in the program: the stick, the look drag and
// the buttons, each through the program's own action.
#include "app/full_screen.h"
#include "frame/overlay.h"
#include "nav/bindings.h"
#include "nav/keyboard.h"
#include "nav/mouse.h"
#include "nav/stick.h"
#include "nav/walk.h"
#include "web/sound_device.h"

#include <emscripten.h>

namespace {

// What the buttons show as switched on, a bit each.
constexpr int STATE_WALK = 1;
constexpr int STATE_HELP = 2;

} // namespace

extern "C" {

// A touch's end lets the page start its sound, as a click does.
EMSCRIPTEN_KEEPALIVE void web_touchStick(double x, double y) {
    noteSoundGesture();
    setStick(x, y);
}

EMSCRIPTEN_KEEPALIVE void web_touchLook(double dx, double dy) { lookBy(dx, dy); }

// As G does, whichever keys are bound to it.
EMSCRIPTEN_KEEPALIVE void web_touchWalkMode() {
    noteSoundGesture();
    pressAction(ACTION_MODE, 0);
}

// As F1 does.
EMSCRIPTEN_KEEPALIVE void web_touchHelp() { toggleOverlay(); }

// As F11 does: through the one owner of full screen.
EMSCRIPTEN_KEEPALIVE void web_touchFullScreen() { setFullScreen(!fullScreen()); }

// The buttons follow the program, which a keyboard may switch too.
EMSCRIPTEN_KEEPALIVE int web_touchState() {
    return (inWalkMode() ? STATE_WALK : 0) | (overlayShown() ? STATE_HELP : 0);
}

} // extern "C"
