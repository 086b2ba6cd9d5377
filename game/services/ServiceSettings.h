#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/services/AnTrackerImplementation.h"

namespace Vantor {

// How the ad and analytics services are set up, from "Settings/Services": the mediation
// SDK's app key, whether the banner is used, the analytics sinks in the order they receive
// reports, and the timing of the simulated ad network.
struct ServiceSettings {
    std::string ironSourceAppId;  // a secret of the publisher: never logged, shown or stored elsewhere
    bool useBanner = true;
    std::vector<std::string> trackers;
    float adLoadDelay = 2.0f;
    float videoLength = 5.0f;

    // Loads on first use and keeps it; throws engine::AssetError on a bad file, and answers
    // the defaults (no key, no sinks) when there is none.
    static const ServiceSettings& Instance();
    static void Reset();

    static const std::vector<std::string>& SinkNames();
    // A new sink by its name in `trackers`; null for an unknown name.
    static std::unique_ptr<AnTrackerImplementation> MakeSink(const std::string& name);
};

}  // namespace Vantor
