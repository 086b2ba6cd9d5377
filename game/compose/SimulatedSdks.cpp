/*
 * Creates the four simulated services, owns them, and publishes them through the static Sdks
 * pointers until it is destroyed. The last three share a clock that reads the game's time when
 * called, not when made.
 */
#include "game/compose/SimulatedSdks.h"

#include "engine/core/Time.h"
#include "game/services/Sdks.h"
#include "game/services/ServiceSettings.h"

namespace Vantor {

SimulatedSdks::SimulatedSdks(const std::filesystem::path& dataDir, const ServiceSettings& settings,
                             sdk::VideoOutcome outcome) {
    auto clock = [] { return engine::Time::time; };
    mediation = std::make_unique<sdk::SimulatedMediation>(
        sdk::SimulatedMediationConfig{settings.adLoadDelay, settings.videoLength, outcome});
    gameAnalytics = std::make_unique<sdk::SimulatedGameAnalytics>(dataDir, clock);
    engineAnalytics = std::make_unique<sdk::SimulatedEngineAnalytics>(dataDir, clock);
    social = std::make_unique<sdk::SimulatedSocial>(dataDir, clock);
    Sdks::mediation = mediation.get();
    Sdks::gameAnalytics = gameAnalytics.get();
    Sdks::engineAnalytics = engineAnalytics.get();
    Sdks::social = social.get();
}

// Clears a pointer only if it still names this object's service, so one set since by other code
// survives. This runs before the members are freed, so no pointer is left to a dead service.
SimulatedSdks::~SimulatedSdks() {
    if (Sdks::mediation == mediation.get()) Sdks::mediation = nullptr;
    if (Sdks::gameAnalytics == gameAnalytics.get()) Sdks::gameAnalytics = nullptr;
    if (Sdks::engineAnalytics == engineAnalytics.get()) Sdks::engineAnalytics = nullptr;
    if (Sdks::social == social.get()) Sdks::social = nullptr;
}

}  // namespace Vantor
