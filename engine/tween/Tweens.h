#pragma once
#include "engine/core/World.h"
#include "engine/tween/TweenService.h"

namespace engine {

// The world's tween service, stepped at the frame's tween stage.
class Tweens : public System {
public:
    Tweens() { World::Current().AddSystem(Stage::Tweens, this); }
    ~Tweens() override {
        if (World::HasCurrent()) World::Current().RemoveSystem(this);
    }
    static TweenService& Get() { return World::Current().Get<Tweens>().service; }
    void Step(float dt) override { service.Update(dt); }

    TweenService service;
};

}  // namespace engine
