#pragma once

namespace Vantor {

enum class AdType { RewardedVideo, Interstitial, Banner };

}  // namespace Vantor
