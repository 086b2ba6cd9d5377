#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class Mixer;

// The SDL output device, playing whatever the mixer sums. SDL converts from the mixer's
// float stereo at 44.1 kHz to what the hardware wants, so clips are prepared once for that.
class AudioDevice {
public:
    static constexpr int kSampleRate = 44100;
    static constexpr int kChannels = 2;

    // nullptr when there is no device to open; `why` then says what failed.
    static std::unique_ptr<AudioDevice> Open(Mixer& mixer, std::string& why);
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // Keeps the callback out while the mixer's voices change.
    void Lock();
    void Unlock();

private:
    AudioDevice(uint32_t id) : id(id) {}
    static void Callback(void* mixer, uint8_t* stream, int bytes);

    uint32_t id;
};

}  // namespace engine
