// The page's gamepads: the browser's Gamepad API with its standard mapping, read once per idle
// call through the page (web/page_calls.js) and handed on as the desktop's SDL pads are. The
// browser lists a pad only once one of its buttons has been pressed; until then there is none.
#include "app/pad.h"

#include "frame/clock.h"
#include "web/page_calls.h"
#include "web/xr_controllers.h"

namespace {

// The standard mapping's buttons in its own order, as SDL names them.
constexpr PadButton STANDARD_BUTTONS[] = {
    PAD_A,
    PAD_B,
    PAD_X,
    PAD_Y,
    PAD_LEFT_SHOULDER,
    PAD_RIGHT_SHOULDER,
    PAD_LEFT_TRIGGER,
    PAD_RIGHT_TRIGGER,
    PAD_BACK,
    PAD_START,
    PAD_LEFT_STICK,
    PAD_RIGHT_STICK,
    PAD_DPAD_UP,
    PAD_DPAD_DOWN,
    PAD_DPAD_LEFT,
    PAD_DPAD_RIGHT,
    PAD_GUIDE,
};
constexpr int STANDARD_BUTTON_COUNT = sizeof STANDARD_BUTTONS / sizeof STANDARD_BUTTONS[0];
// More than anyone holds at once; the browser numbers its pads from 0.
constexpr int MOST_PADS = 8;

// What the page's pads remember.
struct PagePads {
    bool wanted;  // startPad was called
    int padsRead; // pads read at the last reading
};
PagePads pads = {false, 0};

} // namespace

void startPad() { pads.wanted = true; }

void pollPad() {
    if (!pads.wanted) return;
    // Turned off: whatever the pads held stops, and they are not read.
    if (!padEnabled()) {
        usePadReading({}, programSeconds());
        return;
    }
    PadReading reading = {0, 0, 0, 0, 0, 0};
    for (int index = 0; index < MOST_PADS; ++index) {
        double sticks[4] = {0, 0, 0, 0};
        unsigned pressed = 0;
        if (!page_readPad(index, sticks, &pressed)) continue;
        // The browser's y grows downwards.
        PadReading one = {1, sticks[0], -sticks[1], sticks[2], -sticks[3], 0};
        for (int b = 0; b < STANDARD_BUTTON_COUNT; ++b)
            if (pressed & (1u << b)) one.buttons |= 1u << STANDARD_BUTTONS[b];
        reading = withPad(reading, one);
    }
    // A headset's controllers, as one more pad.
    mergeHeadsetControls(reading);
    pads.padsRead = reading.pads;
    usePadReading(reading, programSeconds());
}

int padsOpen() { return pads.padsRead; }
