#pragma once
#include <string>
#include <unordered_map>

#include "tools/bot/BotControls.h"
#include "tools/bot/LevelRecord.h"

namespace engine {
class Button;
}

namespace app {

// The bot's touches and presses go where a player's do: the pointer queue the window's mouse
// and fingers feed, and the button press of input scripts.
class BotHands : public bot::BotControls {
public:
    void Down(engine::Vec2 screen) override;
    void Move(engine::Vec2 screen) override;
    void Up(engine::Vec2 screen) override;
    bool Press(const std::string& button) override;

private:
    // The pressable buttons by name, gathered in one walk of the tree per frame: the bot asks
    // for a dozen names every frame, and each walk looks at every component.
    std::unordered_map<std::string, engine::Button*> pressable;
    long indexedFrame = -1;
};

// One line for a level the bot played:
// "bot: level 3 won, attempt 1, 12.4 s, seen 0, damage 15, hostages 2/2, keys 1/1".
std::string BotSummary(const bot::LevelRecord& record);

}  // namespace app
