/*
 * Records app activations in an outbox once Init has run; activations before that are dropped with
 * a warning.
 */
#include "sdk/social/SimulatedSocial.h"

#include "engine/core/Log.h"
#include "sdk/outbox/OutboxProblem.h"

namespace sdk {

SimulatedSocial::SimulatedSocial(const std::filesystem::path& dataDir, JsonlOutbox::Clock clock)
    : outbox(dataDir / kFileName, std::move(clock), LogOutboxProblem("Social")) {}

void SimulatedSocial::Init(std::function<void()> onInitComplete) {
    // Set before the callback, so the callback can already call ActivateApp and have it recorded.
    initialised = true;
    if (onInitComplete) onInitComplete();
}

void SimulatedSocial::ActivateApp() {
    if (!initialised) {
        engine::Log::Warning("Social - ActivateApp before Init, dropped");
        return;
    }
    outbox.Append("activate_app", nlohmann::json::object());
}

}  // namespace sdk
