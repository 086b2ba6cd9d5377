#include "game/services/Facebook.h"

#include "engine/core/World.h"
#include "game/services/Sdks.h"
#include "sdk/social/SocialSdk.h"

namespace Vantor {

void Facebook::Awake() {
    world().DontDestroyOnLoad(&node());
    if (!social) social = Sdks::social;
    // The frame rate is left alone: only the iOS build sets it here, and there is none.
    if (social) social->Init([this] { InitCallback(); });
}

void Facebook::InitCallback() {
    if (social && social->IsInitialized()) social->ActivateApp();
}

void Facebook::OnApplicationPause(bool paused) {
    if (!paused && social && social->IsInitialized()) social->ActivateApp();
}

}  // namespace Vantor
