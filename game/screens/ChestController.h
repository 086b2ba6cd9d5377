#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class CanvasGroup;
class Node;
}

namespace Vantor {

class ITweenCgAlpha;
class PrizeSlotController;

// The chest room: each tap on a closed slot spends a key and pays the slot's prize at once;
// with the last key spent the close button shows, and closing counts the prizes down, fades
// the room out and hands back to the win screen.
class ChestController : public engine::Component {
public:
    ITweenCgAlpha* cgTween = nullptr;
    engine::CanvasGroup* cg = nullptr;
    std::vector<engine::Node*> keys;
    engine::Node* closeButton = nullptr;
    std::vector<PrizeSlotController*> prizeItems;
    std::function<void()> onClose;
    bool initialized = false;

    void Awake() override;
    void Init();
    void Open(std::function<void()> onCloseCallback);
    void Close();
    void HandleCloseButton();
    void HandlePrizeItemClicked(PrizeSlotController* prizeItem);
    void UpdateKeys();

private:
    engine::Routine CollectEffect(float time);
};

}  // namespace Vantor
