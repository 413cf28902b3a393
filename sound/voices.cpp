// The sounds on an OpenAL device: a buffer per clip, a looping fire at each torch's place, the
// wind about the listener, and one-shot voices for footsteps, landings and the shot.
#include "sound/voices.h"

#include "sound/angles.h"
#include "sound/clips.h"

#include <AL/al.h>
#include <cmath>
#include <vector>

namespace {

constexpr int STEP_VOICES = 3; // a step still ringing is not cut off by the next

struct Voices {
    ALCcontext *context;
    ALuint buffers[CLIP_COUNT];
    int torchCount;
    ALuint torches[MAX_TORCHES];
    ALuint wind;
    ALuint steps[STEP_VOICES];
    int nextStep;
    ALuint landing;
    ALuint shot;
};

// What the voices remember.
struct VoiceState {
    Voices voices;                          // the open device's sources and buffers
    std::vector<int16_t> clips[CLIP_COUNT]; // made once, kept for a device that comes back
};
VoiceState state{};

void makeClips() {
    if (!state.clips[0].empty()) return;
    for (int c = 0; c < CLIP_COUNT; ++c)
        state.clips[c] = makeClip(c);
}

ALuint makeSource(int clip, bool loop, double gain, bool aboutListener) {
    ALuint source = 0;
    alGenSources(1, &source);
    alSourcei(source, AL_BUFFER, static_cast<ALint>(state.voices.buffers[clip]));
    alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcef(source, AL_GAIN, static_cast<ALfloat>(gain));
    if (aboutListener) {
        // At the listener's own place: heard the same in both ears wherever it goes.
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(source, AL_POSITION, 0, 0, 0);
    }
    return source;
}

void play(ALuint source, int clip, double gain) {
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, static_cast<ALint>(state.voices.buffers[clip]));
    alSourcef(source, AL_GAIN, static_cast<ALfloat>(gain));
    alSourcePlay(source);
}

} // namespace

bool startVoices(ALCdevice *device, const ALCint *attributes, const SoundSources &sources,
                 std::string *why) {
    makeClips();
    state.voices = {};
    const auto deviceSays = [&] {
        if (why) *why = alcGetString(device, alcGetError(device));
        return false;
    };
    state.voices.context = alcCreateContext(device, attributes);
    if (!state.voices.context) return deviceSays();
    if (!alcMakeContextCurrent(state.voices.context)) {
        deviceSays();
        alcDestroyContext(state.voices.context);
        state.voices.context = nullptr;
        return false;
    }
    alGetError();
    alGenBuffers(CLIP_COUNT, state.voices.buffers);
    for (int c = 0; c < CLIP_COUNT; ++c)
        alBufferData(state.voices.buffers[c], AL_FORMAT_MONO16, state.clips[c].data(),
                     static_cast<ALsizei>(state.clips[c].size() * sizeof(int16_t)), CLIP_RATE);
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    state.voices.torchCount = sources.torchCount < MAX_TORCHES ? sources.torchCount : MAX_TORCHES;
    for (int t = 0; t < state.voices.torchCount; ++t) {
        const SoundPlace &p = sources.torches[t];
        state.voices.torches[t] = makeSource(CLIP_TORCH, true, TORCH_GAIN, false);
        alSource3f(state.voices.torches[t], AL_POSITION, p.x, p.y, p.z);
        alSourcef(state.voices.torches[t], AL_REFERENCE_DISTANCE,
                  static_cast<ALfloat>(TORCH_REFERENCE_DISTANCE));
        // The two fires do not crackle in step.
        alSourcef(state.voices.torches[t], AL_SEC_OFFSET, 0.7f * static_cast<float>(t));
    }
    state.voices.wind = makeSource(CLIP_WIND, true, WIND_GAIN, true);
    for (ALuint &step : state.voices.steps)
        step = makeSource(CLIP_STEP_1, false, STEP_GAIN, true);
    state.voices.landing = makeSource(CLIP_LANDING, false, 1.0, true);
    state.voices.shot = makeSource(CLIP_SHOT, false, SHOT_GAIN, true);
    // Silent until the first frame says how loud.
    alListenerf(AL_GAIN, 0.0f);
    for (int t = 0; t < state.voices.torchCount; ++t)
        alSourcePlay(state.voices.torches[t]);
    alSourcePlay(state.voices.wind);
    if (const ALenum error = alGetError(); error != AL_NO_ERROR) {
        if (why) *why = alGetString(error);
        stopVoices();
        return false;
    }
    // A hard landing and the shot are louder than a source's usual most. OpenAL Soft holds a
    // source's gain to AL_MAX_GAIN (1 unless raised); Emscripten's refuses more than 1 but holds
    // nothing, so its refusal is let go.
    alSourcef(state.voices.landing, AL_MAX_GAIN, static_cast<ALfloat>(LOUDEST_LANDING_GAIN));
    alSourcef(state.voices.shot, AL_MAX_GAIN, static_cast<ALfloat>(SHOT_GAIN));
    alGetError();
    return true;
}

void playVoices(const SoundFrame &frame) {
    if (!state.voices.context) return;
    const FloorDirection<double> ahead = facing(frame.yaw * RADIANS_PER_DEGREE);
    const double pitch = frame.pitch * RADIANS_PER_DEGREE;
    // "At" tilts up from the way ahead by the pitch; "up" leans back from it as much.
    const ALfloat orientation[6] = {
        static_cast<ALfloat>(ahead.x * std::cos(pitch)),
        static_cast<ALfloat>(std::sin(pitch)),
        static_cast<ALfloat>(ahead.z * std::cos(pitch)),
        static_cast<ALfloat>(-ahead.x * std::sin(pitch)),
        static_cast<ALfloat>(std::cos(pitch)),
        static_cast<ALfloat>(-ahead.z * std::sin(pitch)),
    };
    alListener3f(AL_POSITION, frame.listener.x, frame.listener.y, frame.listener.z);
    alListenerfv(AL_ORIENTATION, orientation);
    alListenerf(AL_GAIN, static_cast<ALfloat>(frame.gain));
    for (int t = 0; t < state.voices.torchCount; ++t)
        alSourcef(state.voices.torches[t], AL_GAIN,
                  static_cast<ALfloat>(TORCH_GAIN * frame.ambienceGain));
    alSourcef(state.voices.wind, AL_GAIN, static_cast<ALfloat>(WIND_GAIN * frame.ambienceGain));
    const double effects = frame.effectsGain;
    if (frame.cues.steps > 0) {
        play(state.voices.steps[state.voices.nextStep], CLIP_STEP_1 + frame.cues.stepClip,
             STEP_GAIN * effects);
        state.voices.nextStep = (state.voices.nextStep + 1) % STEP_VOICES;
    }
    if (frame.cues.landingGain > 0)
        play(state.voices.landing, CLIP_LANDING, frame.cues.landingGain * effects);
    if (frame.shot) play(state.voices.shot, CLIP_SHOT, SHOT_GAIN * effects);
}

void stopVoices() {
    if (!state.voices.context) return;
    ALuint sources[MAX_TORCHES + STEP_VOICES + 3];
    int count = 0;
    for (int t = 0; t < state.voices.torchCount; ++t)
        sources[count++] = state.voices.torches[t];
    for (ALuint step : state.voices.steps)
        sources[count++] = step;
    sources[count++] = state.voices.wind;
    sources[count++] = state.voices.landing;
    sources[count++] = state.voices.shot;
    alSourceStopv(count, sources);
    alDeleteSources(count, sources);
    alDeleteBuffers(CLIP_COUNT, state.voices.buffers);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(state.voices.context);
    state.voices = {};
}
