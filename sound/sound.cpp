// The program's sound: its volume, on or off and muted, what each tick of the walk makes heard,
// handed to the device's side through one lock.
#include "sound/sound.h"

#include <atomic>
#include <mutex>
#include <string>

namespace {

// Cues the device's side has not taken within this time of the program clock are dropped.
constexpr double STALE_CUE_SECONDS = 0.15;

// What the sound remembers between calls. The atomics are read by the device's side too, and
// pending and fresh are handed to it under the lock.
struct SoundState {
    std::atomic<double> volume{0.7};    // master gain, 0 .. 1, before the mute
    std::atomic<bool> enabled{true};    // audio.enabled
    bool muted = false;                 // the mute key: the device stays open, nothing is heard
    bool started = false;               // startSound was called, and not stopSound since
    SoundSources sources{};             // where the fires burn
    StrideState strides = FIRST_STRIDE; // the walk's footfalls so far
    HeardSounds heardSince{};           // heard since the captions last took them
    std::atomic<int> status{SOUND_OFF}; // a SoundStatus, as the device's side last said
    std::mutex handover;                // guards pending, fresh, cuedAt and the faults
    SoundFrame pending{};               // the listener, gains and cues not yet taken
    bool fresh = false;                 // pending changed since the last take
    double cuedAt = 0;                  // program clock when the oldest cue waiting was made
    double lastFeed = 0;                // program clock at the last tick's feed
    std::string fault;                  // why the device could not play, in its library's words
    std::string faultTaken;             // the last fault taken: not said a second time
};
SoundState sound;

double gainInForce() { return sound.muted ? 0.0 : sound.volume.load(); }

bool cuesWaiting() {
    return sound.pending.cues.steps != 0 || sound.pending.cues.landingGain != 0 ||
           sound.pending.shot;
}

void addCues(const SoundCues &cues, bool shot, double now) {
    if (cues.steps == 0 && cues.landingGain == 0 && !shot) return;
    if (!cuesWaiting()) sound.cuedAt = now;
    if (cues.steps > 0) {
        sound.pending.cues.steps += cues.steps;
        sound.pending.cues.stepClip = cues.stepClip;
    }
    if (cues.landingGain > sound.pending.cues.landingGain)
        sound.pending.cues.landingGain = cues.landingGain;
    sound.pending.shot = sound.pending.shot || shot;
}

void wantChanged() {
    if (!sound.started) return;
    setSoundStatus(soundWanted() ? SOUND_STARTING : SOUND_OFF);
    soundWantChanged();
}

} // namespace

void setSoundVolume(double percent) {
    const bool before = soundWanted();
    {
        std::lock_guard<std::mutex> lock(sound.handover);
        sound.volume = percent / 100.0;
        sound.pending.gain = gainInForce();
        sound.fresh = true;
    }
    if (soundWanted() != before) wantChanged();
}

void setAmbienceVolume(double percent) {
    std::lock_guard<std::mutex> lock(sound.handover);
    sound.pending.ambienceGain = percent / 100.0;
    sound.fresh = true;
}

void setEffectsVolume(double percent) {
    std::lock_guard<std::mutex> lock(sound.handover);
    sound.pending.effectsGain = percent / 100.0;
    sound.fresh = true;
}

void setSoundEnabled(bool on) {
    const bool before = soundWanted();
    sound.enabled = on;
    if (soundWanted() != before) wantChanged();
}

void toggleSoundMute() {
    std::lock_guard<std::mutex> lock(sound.handover);
    sound.muted = !sound.muted;
    sound.pending.gain = gainInForce();
    sound.fresh = true;
}

bool soundMuted() { return sound.muted; }

void startSound(const SoundSources &given) {
    sound.sources = given;
    sound.started = true;
    if (soundWanted()) {
        setSoundStatus(SOUND_STARTING);
        soundWantChanged();
    }
}

void stopSound() {
    if (!sound.started) return;
    sound.started = false;
    endSoundDevice();
}

void feedSound(const SoundPlace &listener, float yaw, float pitch, const SoundMove &move,
               double now) {
    if (!sound.started) return;
    sound.lastFeed = now;
    const CueTurn turn = stepCues(sound.strides, move);
    sound.strides = turn.state;
    // Heard by sight too, when nothing is heard by ear.
    sound.heardSince.cues.steps += turn.cues.steps;
    if (turn.cues.landingGain > sound.heardSince.cues.landingGain)
        sound.heardSince.cues.landingGain = turn.cues.landingGain;
    if (!soundWanted()) return;
    std::lock_guard<std::mutex> lock(sound.handover);
    sound.pending.listener = listener;
    sound.pending.yaw = yaw;
    sound.pending.pitch = pitch;
    sound.pending.gain = gainInForce();
    // Cues the device's side has not taken for a while are dropped: heard late is heard wrong.
    if (cuesWaiting() && now - sound.cuedAt > STALE_CUE_SECONDS) {
        sound.pending.cues = {0, sound.pending.cues.stepClip, 0.0};
        sound.pending.shot = false;
    }
    addCues(turn.cues, false, now);
    sound.fresh = true;
}

void moveListener(const SoundPlace &listener, float yaw, float pitch) {
    if (!sound.started || !soundWanted()) return;
    std::lock_guard<std::mutex> lock(sound.handover);
    sound.pending.listener = listener;
    sound.pending.yaw = yaw;
    sound.pending.pitch = pitch;
    sound.fresh = true;
}

void cueShot() {
    if (!sound.started) return;
    sound.heardSince.shot = true;
    if (!soundWanted()) return;
    std::lock_guard<std::mutex> lock(sound.handover);
    // Fired between ticks: as old as the last one.
    addCues({0, sound.pending.cues.stepClip, 0.0}, true, sound.lastFeed);
    sound.fresh = true;
}

HeardSounds takeHeardSounds() {
    const HeardSounds heard = sound.heardSince;
    sound.heardSince = {};
    return heard;
}

SoundStatus soundStatus() { return static_cast<SoundStatus>(sound.status.load()); }

bool soundWanted() { return sound.enabled && sound.volume > 0; }

const SoundSources &soundSources() { return sound.sources; }

bool takeSoundFrame(SoundFrame *frame) {
    std::lock_guard<std::mutex> lock(sound.handover);
    if (!sound.fresh) return false;
    *frame = sound.pending;
    sound.pending.cues = {0, sound.pending.cues.stepClip, 0.0};
    sound.pending.shot = false;
    sound.fresh = false;
    return true;
}

void setSoundStatus(SoundStatus s) { sound.status.store(s); }

void noteSoundFault(const std::string &why) {
    std::lock_guard<std::mutex> lock(sound.handover);
    sound.fault = why;
}

std::string takeSoundFault() {
    std::lock_guard<std::mutex> lock(sound.handover);
    if (sound.fault == sound.faultTaken) return "";
    sound.faultTaken = sound.fault;
    return sound.fault;
}
