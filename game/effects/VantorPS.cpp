/*
 * Spawns interface icons one by one and flies them into a target node. Play starts the Spawn
 * routine, which adds a child and then waits spawnDelay seconds; Update moves the icons, pulls
 * them to the target and ages them, in that order. Attract marks an arrived icon by setting its
 * Time to LifeTime, and Age, running after it, removes the icon in the same frame.
 * particlesCounter covers icons not yet spawned as well as live ones, so a pause between spawns
 * does not end the effect early.
 */
#include "game/effects/VantorPS.h"

#include <algorithm>

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"
#include "game/effects/TweenedBump.h"
#include "game/effects/VantorParticle.h"

namespace Vantor {

using engine::Node;
using engine::Vec3;

namespace {

// Interface nodes are placed by their rectangles; anything else by its transform.
Vec3 PlanePosition(const Node& n) {
    if (auto* r = n.GetComponent<engine::UiRect>()) {
        engine::Vec2 c = r->ScreenRect().Center();
        return {c.x, c.y, 0};
    }
    Vec3 p = n.Position();
    return {p.x, p.y, 0};
}

void MoveInPlane(Node& n, Vec3 delta) {
    if (auto* r = n.GetComponent<engine::UiRect>()) {
        r->offset = r->offset + engine::Vec2{delta.x, delta.y};
        return;
    }
    n.localPosition += delta;
}

}  // namespace

std::unique_ptr<Node> VantorPS::DefaultVisual() {
    auto n = std::make_unique<Node>("Gem");
    n->layer = engine::Layers::UI;
    n->AddComponent<engine::UiRect>()->size = {36, 36};
    auto* img = n->AddComponent<engine::Image>();
    img->sprite = "Sprites/gem";
    img->color = {0.4f, 0.85f, 1, 1};
    img->raycastTarget = false;
    return n;
}

void VantorPS::Awake() {
    particles.clear();
    particlesCounter = particleCount;
    FindTarget();
}

void VantorPS::FindTarget() {
    if (attractorTargetName.empty()) return;
    attractorTarget = world().FindDeep(attractorTargetName);
    if (!attractorTarget) {
        engine::Log::Warning("VantorPS: no object named " + attractorTargetName + ", particles will not be attracted");
        return;
    }
    attractorBump = attractorTarget->GetComponent<TweenedBump>();
}

void VantorPS::Play() {
    // Tries again for a target that was missing at Awake or named since then.
    if (!attractorTarget) FindTarget();
    psTimer = 0.0f;
    particlesCounter = particleCount;  // single use: also right when the count was set after creation
    StartRoutine(Spawn());
}

engine::Routine VantorPS::Spawn() {
    for (int i = 0; i < particleCount; ++i) {
        std::unique_ptr<Node> visual = particleVisual ? particleVisual() : DefaultVisual();
        visual->name = "Particle_" + std::to_string(i);
        auto* rect = visual->GetComponent<engine::UiRect>();
        // MoveInPlane moves interface nodes through their UiRect, so each icon gets one, anchored
        // and pivoted at the middle with no offset.
        if (!rect) rect = visual->AddComponent<engine::UiRect>();
        rect->anchor = rect->pivot = {0.5f, 0.5f};
        rect->offset = {};
        visual->localPosition = {};
        auto* p = visual->AddComponent<VantorParticle>();
        engine::Vec2 d = engine::Random::InsideUnitCircle();
        p->Direction = Vec3{d.x, d.y, 0}.Normalized();
        p->Speed = engine::Random::Range(particleSpeed.x, particleSpeed.y);
        p->AngularSpeed = engine::Random::Range(particleAngularSpeed.x, particleAngularSpeed.y);
        p->LifeTime = engine::Random::Range(particleLifeTime.x, particleLifeTime.y);
        p->Time = 0.0f;
        node().AddChild(std::move(visual));
        particles.push_back(p);
        co_await engine::WaitSeconds{spawnDelay};
    }
}

void VantorPS::Update() {
    float dt = engine::Time::deltaTime;
    MoveParticles(dt);
    Attract(dt);
    psTimer += dt;
    Age(dt);
    if (particlesCounter <= 0) world().Destroy(&node());
}

void VantorPS::MoveParticles(float dt) {
    for (auto& ref : particles) {
        VantorParticle* p = ref.Get();
        if (!p) continue;
        // Share of life spent: with the default multiplier, an icon of speed 400 moves at 200
        // halfway through. A lifetime of 0 counts as fully spent, which avoids dividing by it.
        float age = p->LifeTime > 0.0f ? p->Time / p->LifeTime : 1.0f;
        float factor = speedMultiplier ? speedMultiplier(age) : 1.0f;
        MoveInPlane(p->node(), p->Direction * (factor * p->Speed * dt));
        p->node().localYaw += p->AngularSpeed * dt;
    }
}

void VantorPS::Attract(float dt) {
    Node* target = attractorTarget.Get();
    // Play resets psTimer, so the pull sets in attractorTimer seconds after it and the icons first
    // fly outward freely.
    if (!attractorEnabled || !target || psTimer <= attractorTimer || particles.empty()) return;
    Vec3 goal = PlanePosition(*target);
    for (auto& ref : particles) {
        VantorParticle* p = ref.Get();
        if (!p) continue;
        Vec3 to = goal - PlanePosition(p->node());
        MoveInPlane(p->node(), to.Normalized() * (attractorSpeed * dt));
        // Arrival means closer than 20 pixels, as 20 squared is 400. The position is read again
        // because the step above changed it: at 1400 pixels per second, a frame of 1/60 second
        // covers about 23.
        if ((goal - PlanePosition(p->node())).SqrLength() < 400.0f) {
            p->Time = p->LifeTime;
            if (TweenedBump* bump = attractorBump.Get()) bump->Play();
        }
    }
}

void VantorPS::Age(float dt) {
    for (auto it = particles.begin(); it != particles.end();) {
        VantorParticle* p = it->Get();
        if (p) p->Time += dt;
        if (p && p->Time < p->LifeTime) {
            ++it;
            continue;
        }
        if (p) world().Destroy(&p->node());
        // An icon whose Ref has gone empty is erased and counted too; otherwise the counter would
        // never reach zero and the effect would stay. erase returns the next entry, so the
        // iterator is not advanced here.
        it = particles.erase(it);
        --particlesCounter;
    }
}

}  // namespace Vantor
