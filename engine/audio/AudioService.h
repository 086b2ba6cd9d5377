#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/Mixer.h"

namespace engine {

// Device: sound when the machine has an output, silence otherwise (a headless run, CI, no
// sound card): a game without sound still runs. Null never opens a device.
enum class AudioMode { Device, Null };

// Clips by name and one-shot sounds. Without a device every call still works, and the
// plays are counted, so tests see what would have been heard.
class AudioService {
public:
    explicit AudioService(std::string soundsDir = "assets/Sounds", AudioMode mode = AudioMode::Device);
    ~AudioService();
    AudioService(const AudioService&) = delete;
    AudioService& operator=(const AudioService&) = delete;

    bool HasDevice() const { return device != nullptr; }

    // <soundsDir>/<name>.wav, converted once for the mixer and kept. A missing or unreadable
    // file logs an error (once per name) and gives no clip.
    std::shared_ptr<const AudioClip> LoadClip(const std::string& name);
    // Several play at once. Nothing plays, and nothing is counted, while the listener is off.
    void PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volume = 1.0f);

    // Off silences what is playing as well.
    void SetListenerEnabled(bool enabled);
    bool ListenerEnabled() const { return listenerEnabled; }
    void SetGlobalVolume(float volume);
    float GlobalVolume() const { return globalVolume; }

    int PlayedCount() const { return played; }
    int ActiveVoices();

private:
    std::shared_ptr<const AudioClip> Decode(const std::string& name, const std::string& path);

    std::string soundsDir;
    Mixer mixer;
    std::unique_ptr<AudioDevice> device;
    std::map<std::string, std::shared_ptr<const AudioClip>> clips;  // null: known missing
    bool listenerEnabled = true;
    float globalVolume = 1.0f;
    int played = 0;
};

}  // namespace engine
