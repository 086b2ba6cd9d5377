/*
 * Opens an SDL audio output and feeds it from a Mixer through SDL's callback.
 */
#include "engine/audio/AudioDevice.h"

#include <SDL.h>

#include "engine/audio/Mixer.h"

namespace engine {

std::unique_ptr<AudioDevice> AudioDevice::Open(Mixer& mixer, std::string& why) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        why = SDL_GetError();
        return nullptr;
    }
    SDL_AudioSpec want{};
    want.freq = kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = kChannels;
    want.samples = 512;  // about 12 ms: a hit is heard in the frame it happens
    want.callback = &AudioDevice::Callback;
    // The callback keeps this raw pointer, so the mixer must outlive the device.
    want.userdata = &mixer;
    SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (id == 0) {
        why = SDL_GetError();
        // Undo the init here, since no object exists whose destructor would.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // SDL opens devices paused; this starts the callbacks.
    SDL_PauseAudioDevice(id, 0);
    return std::unique_ptr<AudioDevice>(new AudioDevice(id));
}

AudioDevice::~AudioDevice() {
    // Closing first stops the callback before the subsystem is released.
    SDL_CloseAudioDevice(id);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioDevice::Lock() { SDL_LockAudioDevice(id); }
void AudioDevice::Unlock() { SDL_UnlockAudioDevice(id); }

void AudioDevice::Callback(void* mixer, uint8_t* stream, int bytes) {
    // A frame is two floats, 8 bytes: 4096 bytes are 512 frames.
    int frames = bytes / static_cast<int>(sizeof(float) * kChannels);
    static_cast<Mixer*>(mixer)->Mix(reinterpret_cast<float*>(stream), frames, kChannels);
}

}  // namespace engine
