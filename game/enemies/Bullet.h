#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Vantor {

// A guard's bullet: flies to the point its target stood at when it was fired, stops at the
// first wall and hits the first collider carrying the target's tag; it passes through
// everything else and vanishes about when it arrives.
class Bullet : public engine::Component {
public:
    float speed = 16.0f;

    void Shoot(engine::Vec3 targetPos, float damage, const std::string& targetTag);
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;

    float LiveTime() const { return liveTime; }

private:
    void Finish();

    engine::Vec3 targetPos{};
    std::string targetTag;
    float damage = 0.0f;
    float liveTime = 0.0f;
    float timer = 0.0f;
    bool spent = false;  // destruction is deferred; later contacts in the frame must not hit again
};

}  // namespace Vantor
