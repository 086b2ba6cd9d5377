#pragma once

namespace Vantor::Quests {

// What the quest panel remembers of one slot between frames.
struct QuestSlot {
    bool NeedsRefresh = false;  // a new quest arrived whose row is still to be drawn
    bool PlayingAnim = false;   // the slot's row is paying out; its refreshes wait
};

}  // namespace Vantor::Quests
