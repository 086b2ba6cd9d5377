#pragma once
#include <nlohmann/json.hpp>

namespace engine {
class Node;
}

namespace Vantor {

namespace Quests {
class QuestController;
}

// The quest panel of the main menu, between the title and the Play button: a heading and one
// row per quest slot. The gems of a claimed quest fly to the node named gemsTarget.
Quests::QuestController* BuildQuestPanel(engine::Node* menuRoot, const char* gemsTarget);

// The rows the panel shows, per slot (null where it shows none), for the state snapshot;
// null when no panel exists.
nlohmann::json QuestPanelState();

}  // namespace Vantor
