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

// What the page's sound device remembers.
struct PageDevice {
    bool gestureSeen;  // a click, touch or key has come: the browser lets sound start
    bool hidden;       // the tab is hidden: the device is paused
    ALCdevice *device; // Emscripten's OpenAL device, once opened
    long pump;         // the interval that hands the listener and the cues on
};
PageDevice page = {false, false, nullptr, 0};

void pumpFrame(void *) {
    SoundFrame frame;
    // Taken while hidden too, so that nothing waits to be played on return.
    if (takeSoundFrame(&frame) && !page.hidden) playVoices(frame);
}

void pauseDevice(const char *name) {
    const auto call = reinterpret_cast<PauseDevice>(alcGetProcAddress(page.device, name));
    if (call) call(page.device);
}

void openDevice() {
    page.device = alcOpenDevice(nullptr);
    std::string why;
    if (page.device && !startVoices(page.device, nullptr, soundSources(), &why)) {
        noteSoundFault(why);
        alcCloseDevice(page.device);
        page.device = nullptr;
    }
    setSoundStatus(page.device ? SOUND_PLAYING : SOUND_NO_DEVICE);
    if (!page.device) return;
    page.pump = emscripten_set_interval(pumpFrame, PUMP_MS, nullptr);
    if (page.hidden) pauseDevice("alcDevicePauseSOFT");
}

void closeDevice() {
    emscripten_clear_interval(page.pump);
    stopVoices();
    alcCloseDevice(page.device);
    page.device = nullptr;
}

} // namespace

void soundWantChanged() {
    if (soundWanted() && page.gestureSeen && !page.device) openDevice();
    if (!soundWanted() && page.device) closeDevice();
}

void endSoundDevice() {
    if (page.device) closeDevice();
}

void noteSoundGesture() {
    // Made within the gesture, the context starts running; Emscripten's OpenAL itself resumes one
    // the browser held back, at the next click, touch or key.
    if (page.gestureSeen) return;
    page.gestureSeen = true;
    soundWantChanged();
}

void pauseSoundWhileHidden(bool now) {
    page.hidden = now;
    if (page.device) pauseDevice(page.hidden ? "alcDevicePauseSOFT" : "alcDeviceResumeSOFT");
}
