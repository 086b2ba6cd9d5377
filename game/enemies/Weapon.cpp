/*
 * Fires pooled bullets and muzzle flashes from a node in the guard's model. Init finds that muzzle
 * and has the pools prepare this gun's share of nodes, which OnDestroy releases again. Shots come
 * from direct calls to Shoot, or from Update on a timer while TargetInRange has set a target.
 */
#include "game/enemies/Weapon.h"

#include "engine/assets/NodePool.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/enemies/Bullet.h"
#include "game/enemies/MuzzleFlash.h"
#include "game/model/Extensions.h"

namespace Vantor {

using engine::Log;
using engine::Node;

void Weapon::Init(Node* skinVisual) {
    bulletStartTr = skinVisual ? Extensions::FindDeep(skinVisual, "BulletContainer") : nullptr;
    if (!bulletStartTr) Log::Error("Weapon on " + node().name + " found no \"BulletContainer\" in the guard's model");
    // A repeated Init looks up the muzzle again but prepares no second share, because OnDestroy
    // releases only one.
    if (!settings || shotsPrepared) return;
    // The shots this gun may have out at once, made now rather than during play.
    shotsPrepared = settings;
    // `shotsPrepared` keeps the record used here, so OnDestroy releases to the same pools even if
    // `settings` has been replaced since.
    auto& pools = world().Get<engine::NodePools>();
    pools.For(settings->BulletTemplate).Prepare(kBulletsInFlight);
    if (!settings->GunFirePS.empty()) {
        pools.For(settings->GunFirePS).Prepare(1, &MuzzleFlash::PrepareCopy);
        // Room for one more child is made now because Shoot attaches the flash to the muzzle.
        if (Node* muzzle = bulletStartTr.Get()) muzzle->ReserveChildren(muzzle->ChildCount() + 1);
    }
}

void Weapon::OnDestroy() {
    if (!shotsPrepared) return;
    if (auto* pools = world().Find<engine::NodePools>()) {
        if (auto* bullets = pools->Find(shotsPrepared->BulletTemplate)) bullets->Release(kBulletsInFlight);
        if (auto* flashes = pools->Find(shotsPrepared->GunFirePS)) flashes->Release(1);
    }
    shotsPrepared = nullptr;
}

void Weapon::Shoot(Node* shotTarget) {
    Node* muzzle = bulletStartTr.Get();
    // Without a muzzle, a target or settings the call does nothing, and Init has already logged a
    // missing muzzle.
    if (!muzzle || !shotTarget || !settings) return;
    // Shots come every second: their nodes are pooled, built from the template once.
    Node* b = engine::InstantiatePooled(settings->BulletTemplate, muzzle->Position(), muzzle->Yaw());
    if (auto* bullet = b->GetComponent<Bullet>())
        bullet->Shoot(shotTarget->Position(), settings->Damage, shotTarget->tag);
    else
        Log::Error("Bullet template " + settings->BulletTemplate + " has no Bullet");
    if (!settings->GunFirePS.empty()) {
        Node* flash = engine::InstantiatePooled(settings->GunFirePS, muzzle->Position(), muzzle->Yaw(), muzzle);
        // As the muzzle's child, the flash sits exactly on it with a zero local position.
        flash->localPosition = {0, 0, 0};
    }
}

void Weapon::TargetInRange(Node* newTarget) {
    target = newTarget;
    // The timer starts full, so the first automatic shot comes one reload after the target is set.
    fireTimer = settings ? settings->ReloadTime : 0.0f;
}

void Weapon::TargetOutOfRange(Node*) { target = nullptr; }

void Weapon::Update() {
    Node* t = target.Get();
    if (!t) return;
    fireTimer -= engine::Time::deltaTime;
    if (fireTimer < 0.0f) {
        Shoot(t);
        // The overshoot is dropped, not carried over: with a reload of 1 s and frames of 0.3 s the
        // timer reaches -0.2 on the fourth frame, so shots come every 1.2 s.
        fireTimer = settings ? settings->ReloadTime : 0.0f;
    }
}

}  // namespace Vantor
