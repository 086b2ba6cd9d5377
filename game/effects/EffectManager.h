#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Vantor {

class HostageController;

// One-shot level effects. (The particles and floating texts arrive with the effects work;
// this places the objects the level run asks for.)
class EffectManager : public engine::Component {
public:
    static inline EffectManager* Instance = nullptr;
    void Awake() override { Instance = this; }
    void OnDestroy() override {
        if (Instance == this) Instance = nullptr;
    }
    void PlaceHostageMarkEffect(engine::Vec3 position, HostageController* hostage);
    void PlayKilledAnimationEffect(int reward, engine::Vec3 position);
};

}  // namespace Vantor
