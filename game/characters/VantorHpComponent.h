#pragma once
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Node;
}

namespace Vantor {

class CharacterController;

// The Vantor's hit points, drawn as a ring around it: the renderer reads FillAmount and shows
// the ring while its two nodes are active.
class VantorHpComponent : public engine::Component {
public:
    CharacterController* character = nullptr;  // the controller on this node when not set
    engine::Node* hpCircle = nullptr;
    engine::Node* hpCircleBg = nullptr;
    std::string hpCircleName = "HpCircle";
    std::string hpCircleBgName = "HpCircleBg";
    float maxHpCircleFill = 0.6f;
    float FillAmount = 0.6f;  // filled part of the ring, 0..maxHpCircleFill

    float HP = 100.0f;
    float TotalHP = 100.0f;

    void Awake() override;
    void Init(float totalHp);
    void Hit(float damage);
    float GetHP() const { return HP; }
    float GetTotalHP() const { return TotalHP; }
    void Show();
    void Hide();
    bool Shown() const { return shown; }
    void UpdateHpBar();
    // Game time of the last hit, negative before the first: the view flashes the body then.
    double LastHitTime() const { return lastHitTime; }

private:
    void Resolve();
    void SetRingActive(bool on);
    bool shown = true;
    double lastHitTime = -1.0;
};

}  // namespace Vantor
