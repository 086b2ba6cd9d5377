#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/screens/SkinItemController.h"
#include "game/screens/SkinTab.h"

namespace engine {
class Node;
}

namespace Vantor {

class RandomSkinSelectionEffect;
class UnlockRandomSkinButton;
class VantorEvents;
struct SkinDefinition;

// Label of a skin's bonus in play ("+20% HEALTH"), empty for a skin without one.
std::string SkinBonusText(const SkinDefinition& skin);
// How the profile shows a skin: worn, unlocked or locked.
SkinItemController::Mode SkinModeFor(const std::string& skinId);

// The regular tab: every regular skin in catalogue order, the random draw's button, and the
// walk that reveals a drawn skin. While the walk runs the grid keeps its look from before the
// draw and redraws when the walk ends.
class RegularSkinItemList : public SkinTab {
public:
    // Makes one item under the given parent (the template the list copies).
    std::function<SkinItemController*(engine::Node&)> skinItemTemplate;
    engine::Node* skinContainer = nullptr;
    UnlockRandomSkinButton* unlockButton = nullptr;
    RandomSkinSelectionEffect* randomSkinSelectionEffect = nullptr;
    std::vector<SkinItemController*> skinItems;
    bool refreshLocked = false;

    void Awake() override;
    void OnDestroy() override;

    void Refresh();
    void HandleUnlockButtonClicked();
    void HandleSkinItemClicked(SkinItemController* item);
    void HandleSkinUnlocked(std::string skinId, std::string type);
    void HandleActiveSkinChanged(std::string skinId);
    // Reveal walks still running.
    int RunningReveals() const { return runningReveals; }

protected:
    void CustomOpen() override;

private:
    engine::Ref<VantorEvents> hub;  // the hub it listens to, for leaving it again
    int runningReveals = 0;
};

}  // namespace Vantor
