#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"

namespace engine {
class Button;
class Label;
class Node;
}

namespace Vantor {

class TweenedBumpLooped;

// One prize slot of the chest room: closed, or open showing the gems it paid.
class PrizeSlotController : public engine::Component {
public:
    engine::Event<PrizeSlotController*> ClickedAction;
    engine::Node* closedContainer = nullptr;
    engine::Node* openContainer = nullptr;
    engine::Label* prizeTF = nullptr;
    engine::Button* button = nullptr;
    TweenedBumpLooped* bumpEffect = nullptr;
    int reward = 0;

    void Awake() override;
    void SetClosed();
    void Open(int prize);
    void SetToAllOpenState();
    engine::Routine PlayCollectAnimation(float time);
};

}  // namespace Vantor
