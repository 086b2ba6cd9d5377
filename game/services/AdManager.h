#pragma once
#include "engine/core/Component.h"

namespace Vantor {

// The ad facade. Until the video service arrives it only answers the banner requests.
class AdManager : public engine::Component {
public:
    static inline AdManager* Instance = nullptr;
    void Awake() override;
    void OnDestroy() override;
    void DisplayBanner();
    void HideBanner();
    bool BannerShown() const { return bannerShown; }

private:
    bool bannerShown = false;
};

}  // namespace Vantor
