/*
 * Kinds of ad; AdManager::ShowAd records a place in progress only for RewardedVideo.
 */
#pragma once
#include <cstdint>

namespace Vantor {

enum class AdType : int32_t { RewardedVideo = 0, Interstitial = 1, Banner = 2 };

}  // namespace Vantor
