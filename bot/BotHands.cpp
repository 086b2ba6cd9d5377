#include "bot/BotHands.h"

#include <cstdio>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"

namespace bot {

void BotHands::Down(engine::Vec2 screen) { engine::Input::Get().QueueDown(screen); }
void BotHands::Move(engine::Vec2 screen) { engine::Input::Get().QueueMove(screen); }
void BotHands::Up(engine::Vec2 screen) { engine::Input::Get().QueueUp(screen); }
bool BotHands::Press(const std::string& button) {
    if (button.find('/') != std::string::npos) return pressByName && pressByName(button);  // a path up the tree
    if (indexedFrame != engine::Time::frameCount) {
        pressable.clear();
        for (engine::Button* b : engine::World::Current().FindComponents<engine::Button>())
            if (b->CanBePressed()) pressable[b->node().name] = b;  // the last one, as a tap finds it
        indexedFrame = engine::Time::frameCount;
    }
    auto found = pressable.find(button);
    if (found == pressable.end()) return false;
    indexedFrame = -1;  // a press changes what is on the screen
    if (pressFound) pressFound(*found->second, button);
    return true;
}

std::string BotSummary(const LevelRecord& r) {
    char text[200];
    std::snprintf(text, sizeof text, "bot: level %d %s, attempt %d, %.1f s, seen %d, damage %.0f, hostages %d/%d, keys %d/%d",
                  r.level + 1, r.won ? "won" : "not won", r.attempts, r.seconds, r.timesSeen, r.damage, r.hostagesSaved,
                  r.hostages, r.keysTaken, r.keys);
    return text;
}

}  // namespace bot
