#pragma once
// The ad facade as the boot scene builds it, over a simulated network the test advances by hand.
#include <memory>
#include <string>

#include "engine/core/Scene.h"
#include "game/services/AdManager.h"
#include "game/services/IronSourceAd.h"
#include "sdk/ads/SimulatedMediation.h"

namespace testsupport {

struct AdsRig {
    std::unique_ptr<sdk::SimulatedMediation> network;
    Vantor::IronSourceAd* backEnd = nullptr;
    Vantor::AdManager* ads = nullptr;

    AdsRig(engine::Scene& scene, sdk::SimulatedMediationConfig config = {}, bool useBanner = true,
           const std::string& appKey = "test-app-key")
        : network(std::make_unique<sdk::SimulatedMediation>(config)) {
        auto ironSource = std::make_unique<Vantor::IronSourceAd>();
        ironSource->ironSourceAppId = appKey;
        ironSource->mediation = network.get();
        backEnd = static_cast<Vantor::IronSourceAd*>(scene.CreateRoot("IronSourceAd")->AddComponent(std::move(ironSource)));
        auto manager = std::make_unique<Vantor::AdManager>();
        manager->adImplementation = backEnd;
        manager->useBanner = useBanner;
        ads = static_cast<Vantor::AdManager*>(scene.CreateRoot("AdManager")->AddComponent(std::move(manager)));
    }
    // Runs the network for `seconds` in steps of `dt`, as the app's frames would.
    void Advance(double seconds, double dt = 1.0 / 60.0) {
        for (double t = 0; t < seconds - 1e-9; t += dt) network->Advance(dt);
    }
};

}  // namespace testsupport
