#pragma once
#include "engine/core/Object.h"
#include "game/services/AdManager.h"

namespace Vantor {

// Whether a rewarded video could be shown now: one is loaded and no other is still open.
inline bool VideoReady() {
    return AdManager::Instance && !AdManager::Instance->VideoInProgress() &&
           AdManager::Instance->IsAvailable(AdType::RewardedVideo);
}

// Plays a rewarded video at `place` and hands its result to `handler` on `screen`, unless the
// screen went with its scene while the video ran.
template <class T>
void ShowVideo(T* screen, void (T::*handler)(const AdResult&), const char* place) {
    if (!AdManager::Instance) return;
    engine::Ref<T> self(screen);
    AdManager::Instance->ShowAd(
        AdType::RewardedVideo,
        [self, handler](const AdResult& result) {
            if (T* s = self.Get()) (s->*handler)(result);
        },
        place);
}

}  // namespace Vantor
