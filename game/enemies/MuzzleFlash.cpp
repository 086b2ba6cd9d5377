#include "game/enemies/MuzzleFlash.h"

#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"

namespace Vantor {

void MuzzleFlash::Start() {
    // A flash used again (they are pooled) kept the particle system it added, switched off:
    // set as new and switched on here, it is the one a new flash adds.
    auto* ps = node().GetComponent<engine::ParticleSystem>();
    if (!ps) {
        ps = node().AddComponent<engine::ParticleSystem>();
    } else if (!ps->Enabled()) {
        static const engine::ParticleSystem kNew;  // assigned from, so the particles keep their room
        *ps = kNew;
        ps->SetEnabled(true);
    }
    const engine::Vec3 origin = node().Position();
    const float yaw = node().Yaw();
    for (int i = 0; i < count; ++i) {
        engine::Particle p;
        p.position = origin;
        float turn = engine::Random::Range(-spread, spread);
        p.velocity = engine::YawToDirection(yaw + turn) * (speed * engine::Random::Range(0.5f, 1.0f));
        p.lifetime = lifetime * engine::Random::Range(0.6f, 1.0f);
        p.size = size;
        p.color = color;
        ps->particles.push_back(p);
    }
    world().Destroy(&node(), lifetime + 0.05f);
}

void MuzzleFlash::PrepareCopy(engine::Node& flash) {
    auto* self = flash.GetComponent<MuzzleFlash>();
    if (!self || flash.GetComponent<engine::ParticleSystem>()) return;
    auto* ps = flash.AddComponent<engine::ParticleSystem>();
    ps->SetEnabled(false);
    ps->particles.reserve(static_cast<size_t>(self->count));
}

}  // namespace Vantor
