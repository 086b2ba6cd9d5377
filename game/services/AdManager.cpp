#include "game/services/AdManager.h"

#include "engine/core/World.h"

namespace Vantor {

void AdManager::Awake() {
    Instance = this;
    world().DontDestroyOnLoad(&node());
}

void AdManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void AdManager::DisplayBanner() { bannerShown = true; }

void AdManager::HideBanner() { bannerShown = false; }

}  // namespace Vantor
