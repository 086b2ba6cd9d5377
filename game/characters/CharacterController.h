#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace engine {
class Node;
class AudioSource;
}

namespace Vantor {

class MovingComponent;

// Base of the Vantor, the guards and the hostages.
class CharacterController : public engine::Component {
public:
    engine::Event<CharacterController*> Died;
    engine::AudioSource* Audio = nullptr;
    MovingComponent* movingComponent = nullptr;
    bool alive = true;

    void Awake() override;
    bool IsAlive() const { return alive; }
    engine::Vec3 LookDir() const;
    // Sets alive false, runs CustomDie, then raises Died; nothing when already dead (the Vantor
    // also counts as dead while it is immortal just after a revive).
    void Die();
    float DistanceTo2D(const engine::Node& other) const;
    float SqrDistanceTo2D(const engine::Node& other) const;

protected:
    virtual void CustomDie() {}
};

}  // namespace Vantor
