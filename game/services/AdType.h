#pragma once
#include <cstdint>

namespace Vantor {

enum class AdType : int32_t { RewardedVideo = 0, Interstitial = 1, Banner = 2 };

}  // namespace Vantor

// Callers that name an ad type usually want the rest of the vocabulary too.
#include "game/services/AdPlaces.h"
#include "game/services/AdResult.h"
#include "game/services/AdStatus.h"
