// The desktop's pads and sound started after the first frame: SDL's game controllers take some
// milliseconds to start, and the sound device's thread loads its libraries meanwhile.
#include "app/devices_later.h"

#include "app/callbacks.h"
#include "app/pad.h"
#include "app/start_memory.h"
#include "app/startup.h"
#include "app/window_status.h"
#include "frame/compose.h"

#include <GL/glut.h>

namespace {

// What the late start remembers.
struct LateDevices {
    bool devicesDue;   // startDevicesAfterFirstFrame was called, and they have not started
    long framesBefore; // frames drawn before that call
};
LateDevices later = {false, 0};

void idleUntilDevicesStart() {
    // Once started, the usual idle from the next call on.
    if (startDevicesIfDue()) useIdle(onAppIdle);
    onAppIdle();
}

} // namespace

void startDevicesAfterFirstFrame() {
    later.devicesDue = true;
    later.framesBefore = framesComposed();
    useIdle(idleUntilDevicesStart);
}

bool startDevicesIfDue() {
    if (!later.devicesDue || framesComposed() == later.framesBefore) return false;
    later.devicesDue = false;
    returnStartUpMemory();
    startPad();
    startSoundOfHall();
    return true;
}
