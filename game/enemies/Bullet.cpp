/*
 * Flies at a fixed point and ends when a timer passes liveTime, or earlier on a wall or on the
 * target's tag. Shoot works out liveTime from the distance and speed, so speed and the node's
 * position must be set before it is called.
 */
#include "game/enemies/Bullet.h"

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/characters/HitComponent.h"

namespace Vantor {

using engine::Vec3;

void Bullet::Shoot(Vec3 target, float bulletDamage, const std::string& tag) {
    targetPos = target;
    damage = bulletDamage;
    targetTag = tag;
    // The flight time is measured to height 0.3, not to target.y: 8 units at speed 16 give 0.5
    // seconds.
    Vec3 aim{target.x, 0.3f, target.z};
    liveTime = (aim - node().Position()).Length() / speed;
}

void Bullet::Update() {
    if (spent) return;
    Vec3 pos = node().Position();
    Vec3 to = targetPos - pos;
    if (to.x != 0.0f || to.z != 0.0f) node().SetYaw(engine::DirectionToYaw(to));
    float dt = engine::Time::deltaTime;
    node().SetPosition(pos + to.Normalized() * (speed * dt));
    timer += dt;
    if (timer > liveTime) Finish();
}

void Bullet::OnTriggerEnter(engine::Collider& other) {
    if (spent) return;
    const std::string& tag = other.node().tag;
    if (tag == "Wall") {
        Finish();
    } else if (!targetTag.empty() && tag == targetTag) {
        // Sets spent before the damage is dealt, so a contact that arrives during Hit is ignored.
        Finish();
        if (auto* hit = other.node().GetComponent<HitComponent>()) hit->Hit(damage);
    }
}

void Bullet::Finish() {
    spent = true;
    world().Destroy(&node());
}

}  // namespace Vantor
