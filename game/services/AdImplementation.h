#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "game/services/AdResult.h"
#include "game/services/AdType.h"

namespace Vantor {

// Hears the one result of a video request.
using AdCallback = std::function<void(AdResult)>;

// A back end of the ad facade: one ad network's way of showing videos and the banner.
class AdImplementation : public engine::Component {
public:
    virtual void Initialize() = 0;
    virtual bool IsAvailable(AdType adType) = 0;
    virtual void ShowAd(AdType adType, AdCallback onResult, const std::string& place) = 0;
    virtual void DisplayBanner() = 0;
    virtual void HideBanner() = 0;
};

}  // namespace Vantor
