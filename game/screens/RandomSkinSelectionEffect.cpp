/*
 * Plays the reveal after a draw as a coroutine: it reorders the items, finds the drawn one, lights
 * the items along a computed walk, then shows the drawn item's caption while it bumps. The target
 * index and the walk both count positions in the reordered list, not in the caller's. The
 * completion callback ends both paths through the routine, so a caller can tie its cleanup to it.
 */
#include "game/screens/RandomSkinSelectionEffect.h"

#include "game/effects/MultipleBumpEffect.h"
#include "game/model/Player.h"
#include "game/progression/SkinSelectionWalk.h"
#include "game/screens/SkinItemController.h"

namespace Vantor {

std::vector<SkinItemController*> RandomSkinSelectionEffect::LinearItemList(
    const std::vector<SkinItemController*>& skinItems) {
    std::vector<SkinItemController*> out;
    for (int i : SkinSelectionWalk::AlternatingOrder(static_cast<int>(skinItems.size()))) out.push_back(skinItems[i]);
    return out;
}

// The arguments are taken by value because they are read again after waits, when references to the
// caller's own objects could dangle.
engine::Routine RandomSkinSelectionEffect::PlayRandomSelectAnimation(std::string skinId,
                                                                     std::vector<SkinItemController*> skinItems,
                                                                     std::function<void()> onFinished) {
    std::vector<SkinItemController*> linearItemList = LinearItemList(skinItems);
    int targetIndex = -1;
    for (int i = 0; i < static_cast<int>(linearItemList.size()); ++i)
        if (linearItemList[i]->Id == skinId) targetIndex = i;
    // A skin without an item has nothing to show, but completion is still reported, or a caller
    // holding a lock would wait in vain.
    if (targetIndex < 0) {
        if (onFinished) onFinished();
        co_return;
    }
    // Stops are judged after the draw: the drawn skin, and those still drawable at the new level.
    auto isStop = [&](int i) {
        const std::string& id = linearItemList[i]->Id;
        return id == skinId || (Player::Instance && Player::Instance->CanUnlockRegularSkin(id));
    };
    std::vector<int> walk =
        SkinSelectionWalk::Highlights(static_cast<int>(linearItemList.size()), targetIndex, isStop);
    for (int i : walk) {
        linearItemList[i]->SetSelected(true);
        co_await engine::WaitSeconds{highlightTime};
        // Unselecting puts back the look of the item's stored mode, which the highlight left
        // untouched.
        linearItemList[i]->SetSelected(false);
    }
    SkinItemController* drawn = linearItemList[targetIndex];
    drawn->SetUnlockedLabelVisible(true);
    if (drawn->multipleBumpEffect) {
        engine::Routine bumps = drawn->multipleBumpEffect->Play();
        engine::RoutineHandle bumping = drawn->StartRoutine(std::move(bumps));
        co_await engine::Wait(bumping);
    }
    drawn->SetUnlockedLabelVisible(false);
    if (onFinished) onFinished();
}

}  // namespace Vantor
