#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace Vantor {

class SkinItemController;

// After a random draw: a highlight walks over the skins that could have been drawn for two
// seconds, then the drawn one shows its caption and bumps.
class RandomSkinSelectionEffect : public engine::Component {
public:
    float highlightTime = 0.1f;

    // A routine for the caller to run as its own; the items must live as long as it.
    engine::Routine PlayRandomSelectAnimation(std::string skinId, std::vector<SkinItemController*> skinItems,
                                              std::function<void()> onFinished);

    // The walking order of the items (the two halves of the grid alternately).
    static std::vector<SkinItemController*> LinearItemList(const std::vector<SkinItemController*>& skinItems);
};

}  // namespace Vantor
