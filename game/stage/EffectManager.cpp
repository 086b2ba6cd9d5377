/*
 * Creates effect nodes from templates and shakes the camera when an enemy is killed. The Play and
 * Place methods go through Make, which logs a template failure and returns null, and then adjust
 * the copy's placement, name or text. Awake publishes the manager as Instance and subscribes to
 * the event hub, and OnDestroy undoes both.
 */
#include "game/stage/EffectManager.h"

#include "engine/assets/AssetError.h"
#include "engine/assets/NodeBuilder.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "game/stage/CameraShake.h"
#include "game/model/VantorEvents.h"

namespace Vantor {

using engine::Node;
using engine::Vec3;

void EffectManager::Awake() {
    Instance = this;
    if (!shake) shake = node().GetComponent<CameraShake>();
    if (!shake) shake = node().AddComponent<CameraShake>();
    // The hub must exist by now: there is no later attempt to subscribe.
    if (VantorEvents::Instance) {
        VantorEvents::Instance->EnemyKilled.Subscribe(this, &EffectManager::HandleEnemyKilled);
        subscribed = true;
    }
}

void EffectManager::OnDestroy() {
    // The hub may be gone before this component, so it is checked again.
    if (subscribed && VantorEvents::Instance)
        VantorEvents::Instance->EnemyKilled.Unsubscribe(this, &EffectManager::HandleEnemyKilled);
    // A manager that woke later may have taken over Instance; it must not be cleared with this
    // one.
    if (Instance == this) Instance = nullptr;
}

// A copy of the template at a world position with identity rotation, at the top of the
// active scene (the level, so effects go with it).
Node* EffectManager::Make(const std::string& templatePath, Vec3 position, Node* parent) {
    try {
        // The position counts only in this branch; a copy under a parent ignores it.
        if (!parent) return engine::Instantiate(templatePath, position, 0.0f);
        // Below a parent the copy keeps the template's local placement; callers move it.
        return parent->AddChild(engine::NodeBuilder::FromTemplate(templatePath));
    } catch (const engine::AssetError& e) {
        engine::Log::Error(std::string("EffectManager: ") + e.what());
        return nullptr;
    }
}

Node* EffectManager::PlayKilledEffect(Vec3 position) { return Make(killedEffect, position, nullptr); }

Node* EffectManager::PlayKillRewardEffect(Node* tr) {
    if (!tr) return nullptr;
    Node* n = Make(rewardPSTemplate, {}, tr);
    if (!n) return nullptr;
    // Replaces the placement the template brought along, so the effect sits one unit above tr's
    // origin whatever the template says.
    n->localPosition = {0, 1, 0};
    n->SetYaw(0.0f);
    n->localScale = {1, 1, 1};
    return n;
}

Node* EffectManager::PlaySaveHostageEffect(Vec3 position, Node* parent) {
    Node* n = Make(saveHostageEffectTemplate, position, parent);
    // Needed because Make does not apply the position to a child.
    if (n) n->SetPosition(position);
    return n;
}

Node* EffectManager::PlaceHostageMarkEffect(Vec3 position, Node* parent) {
    Node* n = Make(markHostageEffectTemplate, position, parent);
    if (!n) return nullptr;
    n->name = "MarkEffect";
    n->SetPosition(position);
    return n;
}

Node* EffectManager::PlayKeyCollectEffect(Node* parent) {
    // Without this check Make would put the effect at the world origin, at the top of the scene.
    if (!parent) return nullptr;
    return Make(keyCollectEffectTemplate, {}, parent);
}

Node* EffectManager::PlayKilledAnimationEffect(int reward, Vec3 position) {
    Node* n = Make(killedRewardEffectTemplate, position, nullptr);
    if (!n) return nullptr;
    n->name = "KilledRewardEffect";
    if (auto* text = n->GetComponentInChildren<engine::WorldText>(true)) {
        // A reward of 25 reads "+25"; a template without a text child still plays, only
        // unlabelled.
        std::string label = std::to_string(reward);
        label.insert(label.begin(), '+');
        text->text = std::move(label);
    }
    return n;
}

void EffectManager::HandleEnemyKilled(EnemyController*) {
    if (shake) shake->Shake();
}

}  // namespace Vantor
