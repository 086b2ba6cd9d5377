#include "game/screens/KeysPanelController.h"

#include "engine/core/Node.h"

namespace Vantor {

void KeysPanelController::KeyCollected(int keys) {
    node().SetActive(true);
    for (size_t i = 0; i < keyItems.size(); ++i) keyItems[i]->SetActive(static_cast<int>(i) < keys);
}

}  // namespace Vantor
