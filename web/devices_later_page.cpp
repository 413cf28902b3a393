// The page's pads and sound start with the program: its pads are the browser's, read with no
// library to start, and its sound device waits for the first click or key anyway. A test's page
// may hold the ticks, and then no idle call would come after the first frame.
#include "app/devices_later.h"

#include "app/pad.h"
#include "app/startup.h"

void startDevicesAfterFirstFrame() {
    startPad();
    startSoundOfHall();
}

bool startDevicesIfDue() { return false; }
