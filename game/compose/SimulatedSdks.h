#pragma once
#include <filesystem>
#include <memory>

#include "sdk/ads/SimulatedMediation.h"
#include "sdk/analytics/SimulatedEngineAnalytics.h"
#include "sdk/analytics/SimulatedGameAnalytics.h"
#include "sdk/social/SimulatedSocial.h"

namespace Vantor {

struct ServiceSettings;

// The stand-ins for the third-party services, for the length of a run: made before the
// first scene, reachable through Sdks while they live. Outboxes go to the data directory and
// are stamped with the game's time.
class SimulatedSdks {
public:
    SimulatedSdks(const std::filesystem::path& dataDir, const ServiceSettings& settings, sdk::VideoOutcome outcome);
    ~SimulatedSdks();
    SimulatedSdks(const SimulatedSdks&) = delete;
    SimulatedSdks& operator=(const SimulatedSdks&) = delete;

    sdk::SimulatedMediation& Mediation() { return *mediation; }
    const sdk::SimulatedMediation& Mediation() const { return *mediation; }

private:
    std::unique_ptr<sdk::SimulatedMediation> mediation;
    std::unique_ptr<sdk::SimulatedGameAnalytics> gameAnalytics;
    std::unique_ptr<sdk::SimulatedEngineAnalytics> engineAnalytics;
    std::unique_ptr<sdk::SimulatedSocial> social;
};

}  // namespace Vantor
