#pragma once
#include <string>

namespace Vantor::Quests {

// One filled quest slot of the profile: which quest and how far it has got.
struct QuestState {
    std::string QuestId;
    int Counter = 0;

    bool operator==(const QuestState&) const = default;
};

}  // namespace Vantor::Quests
