// The desktop's sound device: opened, watched and closed on a thread of its own, so neither
// the device's start nor its mixing ever waits in the frame's thread. A lost device is let go
// and looked for again.
#include "sound/sound.h"

#include "sound/device_quiet.h"

#include <AL/alc.h>
#include <AL/alext.h>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr auto TICK = 10ms;           // how often the listener and the cues reach the device
constexpr auto RETRY_AFTER = 2s;      // between looks for a device that is not there
constexpr auto RETRY_AFTER_LOSS = 1s; // a server restarting is back soon

// What the device's side remembers.
struct DeviceWatch {
    std::mutex lock;              // guards quit and lookNow
    std::condition_variable wake; // the frame's thread asks the device's to look or to quit
    bool quit = false;            // the program is ending: the thread closes the device and ends
    bool lookNow = false;         // the settings changed: a device is looked for at once
    std::thread worker;           // the device's thread, once the sound is first wanted
    ALCdevice *device = nullptr;  // the open device, or none
};
DeviceWatch watch;

bool openDevice() {
    watch.device = alcOpenDevice(nullptr);
    if (!watch.device) return false;
    std::string why;
    if (startVoices(watch.device, nullptr, soundSources(), &why)) return true;
    noteSoundFault(why);
    alcCloseDevice(watch.device);
    watch.device = nullptr;
    return false;
}

void closeDevice() {
    stopVoices();
    alcCloseDevice(watch.device);
    watch.device = nullptr;
}

// A device unplugged or a server gone says so through ALC_EXT_disconnect.
bool deviceLost() {
    if (!alcIsExtensionPresent(watch.device, "ALC_EXT_disconnect")) return false;
    ALCint connected = ALC_TRUE;
    alcGetIntegerv(watch.device, ALC_CONNECTED, 1, &connected);
    return connected == ALC_FALSE;
}

void run() {
    Clock::time_point nextTry = Clock::now();
    for (;;) {
        // The status is said again each time round, so a change of the settings racing an
        // opening device settles within a tick.
        if (!soundWanted()) {
            if (watch.device) closeDevice();
            setSoundStatus(SOUND_OFF);
            nextTry = Clock::now();
        } else {
            if (watch.device && deviceLost()) {
                closeDevice();
                nextTry = Clock::now() + RETRY_AFTER_LOSS;
            }
            if (!watch.device && Clock::now() >= nextTry && !openDevice())
                nextTry = Clock::now() + RETRY_AFTER;
            setSoundStatus(watch.device ? SOUND_PLAYING : SOUND_NO_DEVICE);
        }
        SoundFrame frame;
        if (takeSoundFrame(&frame) && watch.device) playVoices(frame);
        std::unique_lock<std::mutex> held(watch.lock);
        if (watch.wake.wait_for(held, TICK, [] { return watch.quit; })) break;
        if (watch.lookNow) nextTry = Clock::now();
        watch.lookNow = false;
    }
    if (watch.device) closeDevice();
}

} // namespace

void soundWantChanged() {
    if (watch.worker.joinable()) {
        {
            std::lock_guard<std::mutex> held(watch.lock);
            watch.lookNow = true;
        }
        watch.wake.notify_all();
        return;
    }
    // The library reads its log level once, at its first call: its lines never reach the
    // console, which keeps the program's own (a log asked for into a file is left as asked).
    // Set here, before the thread that reads it.
    quietSoundLibraries();
    watch.worker = std::thread(run);
    // Escape and the time demo end through exit(): the device closes first, so a file it
    // writes is whole.
    std::atexit(stopSound);
}

void endSoundDevice() {
    {
        std::lock_guard<std::mutex> held(watch.lock);
        watch.quit = true;
    }
    watch.wake.notify_all();
    if (watch.worker.joinable()) watch.worker.join();
}
