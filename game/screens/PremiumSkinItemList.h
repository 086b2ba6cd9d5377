#pragma once
#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/screens/SkinTab.h"

namespace engine {
class Node;
}

namespace Vantor {

class PremiumSkinItem;
class VantorEvents;

// The premium tab: one row per premium skin, each a video counter towards its skin. A finished
// video counts one; the last one unlocks the skin and makes it worn.
class PremiumSkinItemList : public SkinTab {
public:
    static constexpr float kHighlightDelay = 0.4f;
    static constexpr float kCaptionTime = 1.5f;

    // Makes one row under the given parent (the template the list copies).
    std::function<PremiumSkinItem*(engine::Node&)> premiumSkinItemTemplate;
    engine::Node* skinContainer = nullptr;

    void Awake() override;
    void OnDestroy() override;

    void Refresh();
    // Like the regular tab's operation of that name: a random regular draw.
    void HandleUnlockButtonClicked();
    void HandleUnlockButtonClicked(PremiumSkinItem* row);
    void HandleSkinItemClicked(PremiumSkinItem* row);
    void HandleSkinUnlocked(std::string skinId, std::string type);
    void HandlePremiumSkinChangedCounter(std::string skinId, int counter, int total);
    void HandleActiveSkinChanged(std::string skinId);

    PremiumSkinItem* RowFor(const std::string& skinId) const;

protected:
    void CustomOpen() override;

private:
    engine::Routine PlayUnlockAnimation(std::string skinId);
    engine::Ref<VantorEvents> hub;
};

}  // namespace Vantor
