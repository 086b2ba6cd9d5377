#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "game/services/AdImplementation.h"
#include "game/services/AdResult.h"
#include "game/services/AdType.h"

namespace Vantor {

class AnTracker;

// The one way to ads: whether a video is ready, play one at a named place with one result,
// show and hide the banner. Reports every video's start and outcome to analytics.
class AdManager : public engine::Component {
public:
    static inline AdManager* Instance = nullptr;

    AnTracker* anTracker = nullptr;  // null: AnTracker::Instance when the reports are made
    AdImplementation* adImplementation = nullptr;
    bool useBanner = true;

    void Awake() override;
    void OnDestroy() override;

    bool IsAvailable(AdType adType);
    void ShowAd(AdType adType, AdCallback onResult, const std::string& place);
    void DisplayBanner();
    void HideBanner();
    void Initialize();

    // The place of the video whose result is still to come, if any.
    const std::optional<std::string>& VideoInProgress() const { return videoInProgress; }

private:
    AnTracker* tracker() const;

    std::optional<std::string> videoInProgress;
    long requests = 0;
};

}  // namespace Vantor
