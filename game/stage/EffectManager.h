#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Node;
}

namespace Vantor {

class CameraShake;
class EnemyController;

// The one place that creates the level's one-shot effects. Every effect is a fresh copy of its
// template (none is pooled) and lives as the template decides. Each operation returns the node
// it made, or null when the template could not be made (logged).
class EffectManager : public engine::Component {
public:
    static inline EffectManager* Instance = nullptr;

    // Template resource paths (editor data).
    std::string killedEffect = "Templates/Effects/KilledEffect";
    std::string rewardPSTemplate = "Templates/Effects/RewardPS";
    std::string saveHostageEffectTemplate = "Templates/Effects/SaveHostageEffect";
    std::string markHostageEffectTemplate = "Templates/Effects/MarkHostageEffect";
    std::string keyCollectEffectTemplate = "Templates/Effects/KeyCollectEffect";
    std::string killedRewardEffectTemplate = "Templates/Effects/KilledRewardEffect";
    // Found on this node, or added, when the manager wakes.
    CameraShake* shake = nullptr;

    void Awake() override;
    void OnDestroy() override;

    // At the position, identity rotation, at the top of the scene.
    engine::Node* PlayKilledEffect(engine::Vec3 position);
    // Child of tr at local (0, 1, 0), world rotation identity, local scale 1.
    engine::Node* PlayKillRewardEffect(engine::Node* tr);
    // Child of parent, then moved to the world position.
    engine::Node* PlaySaveHostageEffect(engine::Vec3 position, engine::Node* parent);
    // Child of parent named "MarkEffect", moved to the world position.
    engine::Node* PlaceHostageMarkEffect(engine::Vec3 position, engine::Node* parent);
    // Child of parent, keeping the template's local placement.
    engine::Node* PlayKeyCollectEffect(engine::Node* parent);
    // "KilledRewardEffect" at the world position; its text child reads "+{reward}".
    engine::Node* PlayKilledAnimationEffect(int reward, engine::Vec3 position);
    // Hub EnemyKilled: (re)starts the camera shake.
    void HandleEnemyKilled(EnemyController* enemy);

private:
    engine::Node* Make(const std::string& templatePath, engine::Vec3 position, engine::Node* parent);
    bool subscribed = false;
};

}  // namespace Vantor
