/*
 * Keeps a guard walking between random points. Entering the state orders the first walk, and each
 * MovingFinished event from the guard's MovingComponent orders the next one, so the subscription
 * alone keeps the patrol going. It must therefore end with the state or with the object, and
 * `subscribed` remembers which component holds it.
 */
#include "game/enemies/EnemyStatePatroling.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "game/characters/MovingComponent.h"
#include "game/enemies/GuardBody.h"
#include "game/model/settings/EnemySettings.h"
#include "game/model/Utils.h"

namespace Vantor {

using engine::Vec3;

namespace {
// A uniform height plus a uniform angle spreads points evenly over the sphere's surface. A height
// of 0.6 gives a circle of radius 0.8. The max keeps rounding from handing sqrt a negative number.
Vec3 RandomOnUnitSphere() {
    float y = engine::Random::Range(-1.0f, 1.0f);
    float angle = engine::Random::Range(0.0f, 2.0f * engine::kPi);
    float r = std::sqrt(std::max(0.0f, 1.0f - y * y));
    return {r * std::cos(angle), y, r * std::sin(angle)};
}
}  // namespace

EnemyStatePatroling::~EnemyStatePatroling() { Unsubscribe(); }

void EnemyStatePatroling::Configure(const nlohmann::json& params) {
    MinMaxDistance = ReadRange(params, "MinMaxDistance", MinMaxDistance);
    Name = ReadEnemyStateType(params, Name);
}

void EnemyStatePatroling::Enter() {
    LogState("EnemyState ENTER - Patrolling  ");
    MovingComponent* moving = Moving();
    if (!moving) return;
    // A guard that was shooting has its agent switched off; without this it would stand still.
    moving->StartMoving();
    moving->MoveTo(RandomPatrolPoint());
    // Dropping any earlier subscription first means one arrival can't order two walks.
    Unsubscribe();
    moving->MovingFinished.Subscribe(this, &EnemyStatePatroling::HandleArrival);
    subscribed = moving;
    moving->SetMoveSpeed(Settings().DefaultSpeed);
}

void EnemyStatePatroling::HandleArrival() {
    if (MovingComponent* moving = Moving()) moving->MoveTo(RandomPatrolPoint());
}

void EnemyStatePatroling::Exit() {
    LogState("EnemyState EXIT - Patrolling  ");
    Unsubscribe();
}

void EnemyStatePatroling::Unsubscribe() {
    if (MovingComponent* m = subscribed.Get()) m->MovingFinished.Unsubscribe(this, &EnemyStatePatroling::HandleArrival);
    subscribed = nullptr;
}

Vec3 EnemyStatePatroling::RandomPatrolPoint() const {
    // Only x and z of the offset are used, so the horizontal distance can be shorter than the
    // drawn length: 8 with a sphere height of 0.6 gives 6.4, before the grid alignment.
    Vec3 offset = RandomOnUnitSphere() * engine::Random::Range(MinMaxDistance.x, MinMaxDistance.y);
    Vec3 own = enemy->Body().Position();
    Vec3 point = Utils::AlignPositionToGrid({own.x + offset.x, own.y, own.z + offset.z});
    for (int i = 0; i < 100; ++i) {
        Vec3 found;
        if (Utils::RandomPointOnNavMesh(point, 5.0f, found)) return {found.x, 0.0f, found.z};
    }
    engine::Log::Error("Could not found destination for enemy " + enemy->Body().name);
    return {};
}

}  // namespace Vantor
