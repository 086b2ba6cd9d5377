#pragma once
#include <functional>
#include <string>

#include "engine/audio/AudioService.h"

namespace runner {

// The run's sound for its length: the game reaches it through Platform::audio.
class AudioScope {
public:
    AudioScope(const std::string& soundsDir, engine::AudioMode mode);
    ~AudioScope();
    AudioScope(const AudioScope&) = delete;
    AudioScope& operator=(const AudioScope&) = delete;

private:
    engine::AudioService audio;
};

// A headless run has no one to look at a browser: links are logged instead of opened.
class HeadlessBrowser {
public:
    HeadlessBrowser();
    ~HeadlessBrowser();
    HeadlessBrowser(const HeadlessBrowser&) = delete;
    HeadlessBrowser& operator=(const HeadlessBrowser&) = delete;

private:
    std::function<bool(const std::string&)> previous;
};

}  // namespace runner
