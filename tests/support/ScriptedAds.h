#pragma once
// A video back end whose answers the test decides: whether a video is ready, and how each one
// ends (finished, skipped, failed). Results come on a later frame, as a real network's do.
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "game/services/AdImplementation.h"
#include "game/services/AdManager.h"

namespace vantor::test {

class ScriptedAds : public Vantor::AdImplementation {
public:
    bool ready = true;
    Vantor::AdStatus outcome = Vantor::AdStatus::Finished;
    int answerAfterFrames = 1;
    std::vector<std::string> places;  // where videos were asked for, in order

    void Initialize() override {}
    bool IsAvailable(Vantor::AdType) override { return ready; }
    void ShowAd(Vantor::AdType, Vantor::AdCallback onResult, const std::string& place) override {
        places.push_back(place);
        pending.push_back({answerAfterFrames, outcome, std::move(onResult)});
    }
    void DisplayBanner() override {}
    void HideBanner() override {}
    void Update() override {
        for (auto& p : pending) --p.frames;
        while (!pending.empty() && pending.front().frames <= 0) {
            Pending p = std::move(pending.front());
            pending.pop_front();
            if (p.onResult) p.onResult(Vantor::AdResult(p.status, p.status == Vantor::AdStatus::Failed ? "scripted" : ""));
        }
    }
    bool Waiting() const { return !pending.empty(); }

    // Put behind the running AdManager; it outlives scene loads as the manager does.
    static ScriptedAds* Install(engine::World& world) {
        engine::Node* node = world.ActiveScene().CreateRoot("ScriptedAds");
        auto* ads = node->AddComponent<ScriptedAds>();
        world.DontDestroyOnLoad(node);
        if (Vantor::AdManager::Instance) Vantor::AdManager::Instance->adImplementation = ads;
        return ads;
    }

private:
    struct Pending {
        int frames;
        Vantor::AdStatus status;
        Vantor::AdCallback onResult;
    };
    std::deque<Pending> pending;
};

}  // namespace vantor::test
