/*
 * Loads WAV files into mono float clips and passes one-shot plays on to the mixer. LoadClip
 * decodes a name once and remembers the result, and PlayOneShot takes the clip it returned. The
 * device's callback shares the mixer, so each call that touches the mixer here holds the device
 * lock. Without a device those calls skip the mixer but still keep the volume, listener state and
 * play count.
 */
#include "engine/audio/AudioService.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "engine/core/BoundedRead.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// Our clips are tens of kilobytes; anything past this is not one.
constexpr std::uintmax_t kMaxClipBytes = 16u << 20;

}  // namespace

AudioService::AudioService(std::string dir, AudioMode mode) : soundsDir(std::move(dir)) {
    if (mode == AudioMode::Null) {
        Log::Info("Audio: headless, sound is off");
        return;
    }
    std::string why;
    device = AudioDevice::Open(mixer, why);
    if (!device) Log::Info("Audio: no output device (" + why + "), sound is off");
}

// The device goes first: its callback must not run on a mixer being destroyed.
AudioService::~AudioService() { device.reset(); }

std::shared_ptr<const AudioClip> AudioService::LoadClip(const std::string& name) {
    auto it = clips.find(name);
    if (it != clips.end()) return it->second;
    auto clip = Decode(name, soundsDir + "/" + name + ".wav");
    clips[name] = clip;
    return clip;
}

std::shared_ptr<const AudioClip> AudioService::Decode(const std::string& name, const std::string& path) {
    SDL_AudioSpec wav{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    const BoundedRead file = ReadFileBounded(path, kMaxClipBytes, "a sound");
    if (!file.Ok()) {
        Log::Error("Audio clip not found: " + name + " (" + path + ": " + file.problem + ")");
        return nullptr;
    }
    // SDL reads straight from the file's text, which must outlive this call; the 1 has SDL close
    // its stream. The size cap keeps the cast to int in range. The buffer that comes back is SDL's
    // and is released with SDL_FreeWAV.
    if (!SDL_LoadWAV_RW(SDL_RWFromConstMem(file.text.data(), static_cast<int>(file.text.size())), 1, &wav, &buffer,
                        &length)) {
        Log::Error("Audio clip not found: " + name + " (" + path + ": " + SDL_GetError() + ")");
        return nullptr;
    }
    SDL_AudioCVT cvt;
    // Below zero means no conversion exists, 0 that the samples already have the wanted form, and
    // 1 that SDL_ConvertAudio must run.
    int built = SDL_BuildAudioCVT(&cvt, wav.format, wav.channels, wav.freq, AUDIO_F32SYS, 1, AudioDevice::kSampleRate);
    if (built < 0) {
        Log::Error("Audio clip " + name + " cannot be converted: " + SDL_GetError());
        SDL_FreeWAV(buffer);
        return nullptr;
    }
    // SDL converts in place, and the data may grow on the way, so the buffer is sized for the
    // largest stage: 1000 bytes with a len_mult of 2 need 2000.
    std::vector<Uint8> work(static_cast<size_t>(length) * std::max(1, cvt.len_mult));
    std::memcpy(work.data(), buffer, length);
    SDL_FreeWAV(buffer);
    cvt.buf = work.data();
    cvt.len = static_cast<int>(length);
    if (built == 1 && SDL_ConvertAudio(&cvt) != 0) {
        Log::Error("Audio clip " + name + " cannot be converted: " + SDL_GetError());
        return nullptr;
    }
    // len_cvt is the size after conversion and is set only when one ran. 4000 bytes then give 1000
    // samples of four bytes each.
    int bytes = built == 1 ? cvt.len_cvt : static_cast<int>(length);
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->sampleRate = AudioDevice::kSampleRate;
    clip->samples.resize(bytes / sizeof(float));
    std::memcpy(clip->samples.data(), work.data(), clip->samples.size() * sizeof(float));
    return clip;
}

void AudioService::PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volume) {
    // A null clip, as LoadClip gives for a missing file, is passed over without a count.
    if (!clip || !listenerEnabled) return;
    ++played;
    if (!device) return;
    device->Lock();
    mixer.Play(clip, std::clamp(volume, 0.0f, 1.0f));
    device->Unlock();
}

// Switching back on does not resume the sounds that were stopped.
void AudioService::SetListenerEnabled(bool enabled) {
    listenerEnabled = enabled;
    if (enabled || !device) return;
    device->Lock();
    mixer.StopAll();
    device->Unlock();
}

void AudioService::SetGlobalVolume(float volume) {
    // Stored even without a device, so GlobalVolume returns the clamped value: 1.5 is kept as 1.
    globalVolume = std::clamp(volume, 0.0f, 1.0f);
    if (!device) return;
    device->Lock();
    mixer.SetGlobalVolume(globalVolume);
    device->Unlock();
}

int AudioService::ActiveVoices() {
    if (!device) return 0;
    device->Lock();
    int n = mixer.ActiveVoices();
    device->Unlock();
    return n;
}

}  // namespace engine
