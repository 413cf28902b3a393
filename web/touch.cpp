// What the page's touch controls (web/touch.js) do in the program: the stick, the look drag and
// the buttons, each through the program's own action.
#include "app/commands.h"
#include "frame/clock.h"
#include "frame/overlay.h"
#include "nav/mouse.h"
#include "nav/stick.h"
#include "nav/tour.h"
#include "nav/walk.h"
#include "web/sound_device.h"

#include <emscripten.h>
#include <iterator>

namespace {

// What the buttons show as switched on, a bit each.
constexpr int STATE_WALK = 1;
constexpr int STATE_HELP = 2;
constexpr int STATE_TOUR = 4;

} // namespace

extern "C" {

// A touch's end lets the page start its sound, as a click does.
// The stick and the look end a tour where it is, as a key does.
EMSCRIPTEN_KEEPALIVE void web_touchStick(double x, double y) {
    noteSoundGesture();
    if (x != 0 || y != 0) stopTour();
    setStick(x, y, programSeconds());
}

EMSCRIPTEN_KEEPALIVE void web_touchLook(double dx, double dy) {
    stopTour();
    lookBy(dx, dy);
}

// The buttons in web/touch.js's order (walk, help, full screen, next place, tour), each one of
// the program's commands, run as its keys run it.
EMSCRIPTEN_KEEPALIVE void web_touchButton(int button) {
    constexpr Command TOUCH_COMMANDS[] = {CMD_MODE, CMD_HELP, CMD_FULL_SCREEN, CMD_NEXT_PLACE,
                                          CMD_TOUR};
    if (button < 0 || button >= static_cast<int>(std::size(TOUCH_COMMANDS))) return;
    noteSoundGesture();
    pressCommand(TOUCH_COMMANDS[button]);
}

// The buttons follow the program, which a keyboard may switch too.
EMSCRIPTEN_KEEPALIVE int web_touchState() {
    return (inWalkMode() ? STATE_WALK : 0) | (overlayShown() ? STATE_HELP : 0) |
           (tourRunning() ? STATE_TOUR : 0);
}

} // extern "C"
