#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class Button;
class Label;
}  // namespace engine

namespace Vantor {

class VantorEvents;

// The random draw's button: gems held against the next price ("120/300"), usable only when the
// gems cover it, "ALL UNLOCKED" once no draw is left.
class UnlockRandomSkinButton : public engine::Component {
public:
    static constexpr float kCountTime = 1.5f;

    engine::Label* gemCounterTF = nullptr;
    engine::Label* buttonTF = nullptr;
    engine::Button* button = nullptr;

    void Awake() override;
    void OnDestroy() override;

    void Refresh();
    engine::Routine AddMoney(int amount, int total);
    void HandleMoneyChanged(int amount, int total, std::string place);
    void HandleSkinUnlocked(std::string skinId, std::string type);

private:
    engine::Ref<VantorEvents> hub;
};

}  // namespace Vantor
