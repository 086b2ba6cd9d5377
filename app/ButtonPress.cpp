/*
 * Taps a button of the current world by name, noting it for replay.
 */
#include "app/ButtonPress.h"

#include "app/Replay.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"

namespace app {

bool PressButton(const std::string& name) {
    engine::Button* button = nullptr;
    // No break: among pressable namesakes the last one found wins.
    for (auto* b : engine::World::Current().FindComponents<engine::Button>())
        if (b->node().name == name && b->CanBePressed()) button = b;
    if (!button) return false;
    // Noted only once found, since a replay reports a missing button as divergence.
    if (ReplayRecorder* recorder = ReplayRecorder::Active()) recorder->Press(name);
    button->Tap();
    return true;
}

}  // namespace app
