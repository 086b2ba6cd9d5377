/*
 * Passes the bot's touches to the engine's input queue and its button presses to the function
 * given at construction, and formats a level's result as one line.
 */
#include "bot/BotHands.h"

#include <cstdio>

#include "engine/input/Input.h"

namespace bot {

void BotHands::Down(engine::Vec2 screen) { engine::Input::Get().QueueDown(screen); }
void BotHands::Move(engine::Vec2 screen) { engine::Input::Get().QueueMove(screen); }
void BotHands::Up(engine::Vec2 screen) { engine::Input::Get().QueueUp(screen); }
// With no function set, a press reports false instead of throwing.
bool BotHands::Press(const std::string& button) { return press && press(button); }

std::string BotSummary(const LevelRecord& r) {
    char text[200];
    // The 0-based level 2 prints as 3.
    std::snprintf(text, sizeof text, "bot: level %d %s, attempt %d, %.1f s, seen %d, damage %.0f, hostages %d/%d, keys %d/%d",
                  r.level + 1, r.won ? "won" : "not won", r.attempts, r.seconds, r.timesSeen, r.damage, r.hostagesSaved,
                  r.hostages, r.keysTaken, r.keys);
    return text;
}

}  // namespace bot
