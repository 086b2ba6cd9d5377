/*
 * Sets a global hook for the length of a scope and takes it back in the destructor, once for the
 * game's audio and once for the launcher that opens links.
 */
#include "runner/RunScopes.h"

#include "engine/core/Log.h"
#include "game/model/Platform.h"
#include "game/run/SystemBrowser.h"

namespace runner {

AudioScope::AudioScope(const std::string& soundsDir, engine::AudioMode mode) : audio(soundsDir, mode) {
    Vantor::Platform::audio = &audio;
}

AudioScope::~AudioScope() {
    // A service that has since taken this one's place is left alone.
    if (Vantor::Platform::audio == &audio) Vantor::Platform::audio = nullptr;
}

HeadlessBrowser::HeadlessBrowser() {
    previous = Vantor::SystemBrowser::launcher;
    Vantor::SystemBrowser::launcher = [](const std::string& url) {
        engine::Log::Info("Link not opened in a headless run: " + url);
        return true;
    };
}

HeadlessBrowser::~HeadlessBrowser() { Vantor::SystemBrowser::launcher = previous; }

}  // namespace runner
