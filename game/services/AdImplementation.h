#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "game/services/AdType.h"

namespace Vantor {

using AdCallback = std::function<void(const AdResult&)>;

// An ad back end behind the facade: one per mediation SDK binding.
class AdImplementation : public engine::Component {
public:
    virtual void Initialize() = 0;
    virtual bool IsAvailable(AdType adType) = 0;
    virtual void ShowAd(AdType adType, AdCallback onResult, const std::string& place) = 0;
    virtual void DisplayBanner() = 0;
    virtual void HideBanner() = 0;
};

}  // namespace Vantor
