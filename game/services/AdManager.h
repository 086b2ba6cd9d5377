#pragma once
#include <string>

#include "engine/core/Component.h"
#include "game/services/AdImplementation.h"

namespace Vantor {

class AnTracker;

// The one way to adverts: asks the back end whether a video is ready, plays one at a named place
// and reports its start and outcome to analytics before the caller hears of it.
class AdManager : public engine::Component {
public:
    static inline AdManager* Instance = nullptr;

    AnTracker* anTracker = nullptr;
    AdImplementation* adImplementation = nullptr;
    bool useBanner = true;

    void Awake() override;
    void OnDestroy() override;

    void Initialize();
    bool IsAvailable(AdType adType) const;
    void ShowAd(AdType adType, AdCallback onResult, const std::string& place);
    void DisplayBanner();
    void HideBanner();
    // Whether a screen asked for the banner last (and banners are in use); for drawing.
    bool BannerShown() const { return bannerShown; }

private:
    AnTracker* tracker() const;
    bool bannerShown = false;
};

}  // namespace Vantor
