// The page's sound device: Emscripten's OpenAL over Web Audio, opened at the first click, touch
// or key (browsers refuse sound before), paused while the tab is hidden. Web Audio mixes on the
// browser's audio thread; the page only hands it the listener and the cues.
#include "web/sound_device.h"

#include "sound/sound.h"

#include <AL/alc.h>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

namespace {

constexpr double PUMP_MS = 20; // how often the listener and the cues reach Web Audio

using PauseDevice = void (*)(ALCdevice *);

bool gestureSeen = false;
bool hidden = false;
ALCdevice *device = nullptr;
long pump = 0;

void pumpFrame(void *) {
    SoundFrame frame;
    // Taken while hidden too, so that nothing waits to be played on return.
    if (takeSoundFrame(&frame) && !hidden) playVoices(frame);
}

void pauseDevice(const char *name) {
    const auto call = reinterpret_cast<PauseDevice>(alcGetProcAddress(device, name));
    if (call) call(device);
}

void openDevice() {
    device = alcOpenDevice(nullptr);
    if (device && !startVoices(device, nullptr, soundSources())) {
        alcCloseDevice(device);
        device = nullptr;
    }
    setSoundStatus(device ? SOUND_PLAYING : SOUND_NO_DEVICE);
    if (!device) return;
    pump = emscripten_set_interval(pumpFrame, PUMP_MS, nullptr);
    if (hidden) pauseDevice("alcDevicePauseSOFT");
}

void closeDevice() {
    emscripten_clear_interval(pump);
    stopVoices();
    alcCloseDevice(device);
    device = nullptr;
}

} // namespace

void soundWantChanged() {
    if (soundWanted() && gestureSeen && !device) openDevice();
    if (!soundWanted() && device) closeDevice();
}

void endSoundDevice() {
    if (device) closeDevice();
}

void noteSoundGesture() {
    // Made within the gesture, the context starts running; Emscripten's OpenAL itself resumes one
    // the browser held back, at the next click, touch or key.
    if (gestureSeen) return;
    gestureSeen = true;
    soundWantChanged();
}

void pauseSoundWhileHidden(bool now) {
    hidden = now;
    if (device) pauseDevice(hidden ? "alcDevicePauseSOFT" : "alcDeviceResumeSOFT");
}
