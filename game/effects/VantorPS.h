#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class Node;
}

namespace Vantor {

class TweenedBump;
class VantorParticle;

// Reward icons on the interface (the gems of a claimed quest): they burst out of the effect,
// then fly into a target counter, which bumps as each one arrives. Positions are interface
// pixels (+y down); particles move through their UiRect offsets. Single use: the effect
// removes itself once its last particle is gone.
class VantorPS : public engine::Component {
public:
    // Makes the look of one particle (an interface node; given a UiRect if it has none).
    std::function<std::unique_ptr<engine::Node>()> particleVisual;
    int particleCount = 10;
    float spawnDelay = 0.03f;
    engine::Vec2 particleSpeed{250, 450};          // pixels per second
    engine::Vec2 particleAngularSpeed{-180, 180};  // degrees per second
    engine::Vec2 particleLifeTime{1.5f, 2.0f};
    std::function<float(float)> speedMultiplier = [](float age) { return 1.0f - age; };  // age / lifetime
    float attractorTimer = 0.4f;
    bool attractorEnabled = true;
    std::string attractorTargetName;
    float attractorSpeed = 1400.0f;  // pixels per second

    std::vector<engine::Ref<VantorParticle>> particles;

    void Awake() override;
    void Update() override;
    void Play();

    engine::Node* AttractorTarget() const { return attractorTarget.Get(); }
    int ParticlesLeft() const { return particlesCounter; }

    // Default look: a small gem icon.
    static std::unique_ptr<engine::Node> DefaultVisual();

private:
    engine::Routine Spawn();
    void FindTarget();
    void MoveParticles(float dt);
    void Attract(float dt);
    void Age(float dt);

    float psTimer = 0.0f;
    engine::Ref<engine::Node> attractorTarget;
    engine::Ref<TweenedBump> attractorBump;
    int particlesCounter = 0;
};

}  // namespace Vantor
