// The program's sound: its volume, on or off and muted, what each tick of the walk makes heard,
// and whether anything is heard at all. The device and its mixing live off the frame's thread
// (sound/device.cpp on the desktop, web/sound_device.cpp in the page).
#pragma once

#include "sound/captions.h"
#include "sound/cues.h"
#include "sound/voices.h"

// The settings' effects. Volume 0 or sound off opens no device (and closes one that is open).
void setSoundVolume(double percent); // 0 .. 100
// Under the volume: the torches and the wind, and the footsteps, landings and shot.
void setAmbienceVolume(double percent); // 0 .. 100
void setEffectsVolume(double percent);  // 0 .. 100
void setSoundEnabled(bool on);
// The mute key: the device stays open, nothing is heard.
void toggleSoundMute();
bool soundMuted();

// Where the fires burn; from then on a device opens whenever sound is wanted.
void startSound(const SoundSources &sources);
// Ends the sound before the program does, so a device finishes what it writes.
void stopSound();

// One tick on the frame's thread at `now` on the program clock: where the listener is and how
// the walk went. Cues waiting longer than a moment for the device's side are dropped here.
void feedSound(const SoundPlace &listener, float yaw, float pitch, const SoundMove &move,
               double now);
// The listener moved elsewhere than the tick put it (a headset's head), until the next tick.
void moveListener(const SoundPlace &listener, float yaw, float pitch);
// The shot left: a short sound, once.
void cueShot();
// What the walk and the shot made heard since the last take, whatever the volume, mute or
// device: for the captions.
HeardSounds takeHeardSounds();

enum SoundStatus {
    SOUND_OFF,       // disabled or volume 0
    SOUND_STARTING,  // wanted, no device tried yet (the page: waiting for a click or a key)
    SOUND_PLAYING,   // a device plays
    SOUND_NO_DEVICE, // no device, no server, or the device was lost: silent, trying again
};
SoundStatus soundStatus();
// Why a device that opened could not play, in its library's words, once for each new reason;
// empty when there is nothing new to say. The caller says it on the program's one line.
std::string takeSoundFault();

// ---- For the device's side ----

// Whether a device should be open.
bool soundWanted();
const SoundSources &soundSources();
// The listener and the cues since the last take. False when nothing was fed since.
bool takeSoundFrame(SoundFrame *frame);
void setSoundStatus(SoundStatus status);
// A device opened but could not play: why, as its library says.
void noteSoundFault(const std::string &why);
// Called when wanted changes or sound starts: the device's side follows (sound/device.cpp,
// web/sound_device.cpp).
void soundWantChanged();
// The device's side ends: closes what it opened.
void endSoundDevice();
