// The desktop's pads and sound started after the first frame: SDL's game controllers take some
// milliseconds to start, and the sound device's thread loads its libraries meanwhile.
#include "app/callbacks.h"
#include "app/pad.h"
#include "app/startup.h"
#include "frame/compose.h"

#include <GL/glut.h>

namespace {

bool devicesDue = false; // startDevicesAfterFirstFrame was called, and they have not started
long framesBefore = 0;   // frames drawn before that call

void idleUntilDevicesStart() {
    startDevicesIfDue();
    onAppIdle();
}

} // namespace

void startDevicesAfterFirstFrame() {
    devicesDue = true;
    framesBefore = framesComposed();
    glutIdleFunc(idleUntilDevicesStart);
}

bool startDevicesIfDue() {
    if (!devicesDue || framesComposed() == framesBefore) return false;
    devicesDue = false;
    startPad();
    startSoundOfHall();
    glutIdleFunc(onAppIdle);
    return true;
}
