/*
 * Default cap and percentage from which GetRewardForWatchedAd derives its gems.
 */
#pragma once

namespace Vantor {

struct AdSettings {
    int WatchAdRewardMax = 100;
    int WatchAdPertentageFromUpgradeCost = 25;
};

}  // namespace Vantor
