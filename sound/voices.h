// The sounds on an OpenAL device: a buffer per clip, a looping fire at each torch's place, the
// wind about the listener, and one-shot voices for footsteps, landings and the shot. The caller
// owns the device and the thread; nothing here knows the scene.
#pragma once

#include "sound/cues.h"

#include <AL/alc.h>
#include <string>

constexpr int MAX_TORCHES = 4;
// The shot stands well out of the fires' crackle, a hard landing out of the strides.
constexpr double TORCH_GAIN = 0.3;
constexpr double WIND_GAIN = 0.08;
constexpr double STEP_GAIN = 0.45;
constexpr double SHOT_GAIN = 1.2; // above a source's usual most, as a hard landing
// Full loudness within this distance of a torch, half at twice it, a third at three times.
constexpr double TORCH_REFERENCE_DISTANCE = 2.0;

struct SoundPlace {
    float x, y, z;
};

// Where the fires burn, given once.
struct SoundSources {
    int torchCount;
    SoundPlace torches[MAX_TORCHES];
};

// The listener and what to play now.
struct SoundFrame {
    SoundPlace listener;
    float yaw, pitch; // degrees, as the camera holds them: yaw 0 looks along -z, positive left
    double gain;      // 0 .. 1, the volume with mute applied
    SoundCues cues;
    bool shot;
    double ambienceGain = 1.0; // 0 .. 1: the torches and the wind
    double effectsGain = 1.0;  // 0 .. 1: footsteps, landings, the shot
};

// Makes a context on the device with the given attributes (null: the device's own), current on
// the calling thread, with the clips in buffers and the loops playing. False when any of it
// fails, with OpenAL's own reason in why (when given); nothing is left behind.
bool startVoices(ALCdevice *device, const ALCint *attributes, const SoundSources &sources,
                 std::string *why = nullptr);
// Places the listener, sets the volume and starts the cues.
void playVoices(const SoundFrame &frame);
// Stops every voice and destroys the context; the device stays open.
void stopVoices();
