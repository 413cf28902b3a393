// The program's sound: its volume, on or off and muted, what each tick of the walk makes heard,
// handed to the device's side through one lock.
#include "sound/sound.h"

#include <atomic>
#include <mutex>
#include <string>

namespace {

// Cues the device's side has not taken within this time of the program clock are dropped.
constexpr double STALE_CUE_SECONDS = 0.15;

// Read by the device's side too.
std::atomic<double> volume{0.7};
std::atomic<bool> enabled{true};
bool muted = false;
bool started = false;
SoundSources sources{};
StrideState strides = FIRST_STRIDE;
HeardSounds heardSince{};

std::atomic<int> status{SOUND_OFF};

// What the frame's thread hands over, under the lock.
std::mutex handover;
SoundFrame pending{};
bool fresh = false;
double cuedAt = 0;   // program clock when the oldest cue waiting was made
double lastFeed = 0; // program clock at the last tick's feed

std::string fault;      // why the device's side could not play, as its library says
std::string faultTaken; // the last fault taken: the same one again is not said again

double gainInForce() { return muted ? 0.0 : volume.load(); }

bool cuesWaiting() {
    return pending.cues.steps != 0 || pending.cues.landingGain != 0 || pending.shot;
}

void addCues(const SoundCues &cues, bool shot, double now) {
    if (cues.steps == 0 && cues.landingGain == 0 && !shot) return;
    if (!cuesWaiting()) cuedAt = now;
    if (cues.steps > 0) {
        pending.cues.steps += cues.steps;
        pending.cues.stepClip = cues.stepClip;
    }
    if (cues.landingGain > pending.cues.landingGain) pending.cues.landingGain = cues.landingGain;
    pending.shot = pending.shot || shot;
}

void wantChanged() {
    if (!started) return;
    setSoundStatus(soundWanted() ? SOUND_STARTING : SOUND_OFF);
    soundWantChanged();
}

} // namespace

void setSoundVolume(double percent) {
    const bool before = soundWanted();
    {
        std::lock_guard<std::mutex> lock(handover);
        volume = percent / 100.0;
        pending.gain = gainInForce();
        fresh = true;
    }
    if (soundWanted() != before) wantChanged();
}

void setAmbienceVolume(double percent) {
    std::lock_guard<std::mutex> lock(handover);
    pending.ambienceGain = percent / 100.0;
    fresh = true;
}

void setEffectsVolume(double percent) {
    std::lock_guard<std::mutex> lock(handover);
    pending.effectsGain = percent / 100.0;
    fresh = true;
}

void setSoundEnabled(bool on) {
    const bool before = soundWanted();
    enabled = on;
    if (soundWanted() != before) wantChanged();
}

void toggleSoundMute() {
    std::lock_guard<std::mutex> lock(handover);
    muted = !muted;
    pending.gain = gainInForce();
    fresh = true;
}

bool soundMuted() { return muted; }

void startSound(const SoundSources &given) {
    sources = given;
    started = true;
    if (soundWanted()) {
        setSoundStatus(SOUND_STARTING);
        soundWantChanged();
    }
}

void stopSound() {
    if (!started) return;
    started = false;
    endSoundDevice();
}

void feedSound(const SoundPlace &listener, float yaw, float pitch, const SoundMove &move,
               double now) {
    if (!started) return;
    lastFeed = now;
    const CueTurn turn = stepCues(strides, move);
    strides = turn.state;
    // Heard by sight too, when nothing is heard by ear.
    heardSince.cues.steps += turn.cues.steps;
    if (turn.cues.landingGain > heardSince.cues.landingGain)
        heardSince.cues.landingGain = turn.cues.landingGain;
    if (!soundWanted()) return;
    std::lock_guard<std::mutex> lock(handover);
    pending.listener = listener;
    pending.yaw = yaw;
    pending.pitch = pitch;
    pending.gain = gainInForce();
    // Cues the device's side has not taken for a while are dropped: heard late is heard wrong.
    if (cuesWaiting() && now - cuedAt > STALE_CUE_SECONDS) {
        pending.cues = {0, pending.cues.stepClip, 0.0};
        pending.shot = false;
    }
    addCues(turn.cues, false, now);
    fresh = true;
}

void moveListener(const SoundPlace &listener, float yaw, float pitch) {
    if (!started || !soundWanted()) return;
    std::lock_guard<std::mutex> lock(handover);
    pending.listener = listener;
    pending.yaw = yaw;
    pending.pitch = pitch;
    fresh = true;
}

void cueShot() {
    if (!started) return;
    heardSince.shot = true;
    if (!soundWanted()) return;
    std::lock_guard<std::mutex> lock(handover);
    // Fired between ticks: as old as the last one.
    addCues({0, pending.cues.stepClip, 0.0}, true, lastFeed);
    fresh = true;
}

HeardSounds takeHeardSounds() {
    const HeardSounds heard = heardSince;
    heardSince = {};
    return heard;
}

SoundStatus soundStatus() { return static_cast<SoundStatus>(status.load()); }

bool soundWanted() { return enabled && volume > 0; }

const SoundSources &soundSources() { return sources; }

bool takeSoundFrame(SoundFrame *frame) {
    std::lock_guard<std::mutex> lock(handover);
    if (!fresh) return false;
    *frame = pending;
    pending.cues = {0, pending.cues.stepClip, 0.0};
    pending.shot = false;
    fresh = false;
    return true;
}

void setSoundStatus(SoundStatus s) { status.store(s); }

void noteSoundFault(const std::string &why) {
    std::lock_guard<std::mutex> lock(handover);
    fault = why;
}

std::string takeSoundFault() {
    std::lock_guard<std::mutex> lock(handover);
    if (fault == faultTaken) return "";
    faultTaken = fault;
    return fault;
}
