#pragma once
#include <functional>
#include <string>
#include <unordered_map>

#include "bot/BotControls.h"
#include "bot/LevelRecord.h"

namespace engine {
class Button;
}

namespace bot {

// The bot's touches and presses go where a player's do: the pointer queue the window's mouse
// and fingers feed, and the button press the runner gives (the one input scripts use, so a
// recording notes the bot's presses too).
class BotHands : public BotControls {
public:
    // A press by name or path up the tree, and a press of a button the bot found under a name.
    using PressByName = std::function<bool(const std::string& button)>;
    using PressFound = std::function<void(engine::Button& button, const std::string& name)>;
    BotHands(PressByName byName, PressFound found) : pressByName(std::move(byName)), pressFound(std::move(found)) {}
    void Down(engine::Vec2 screen) override;
    void Move(engine::Vec2 screen) override;
    void Up(engine::Vec2 screen) override;
    bool Press(const std::string& button) override;

private:
    PressByName pressByName;
    PressFound pressFound;
    // The pressable buttons by name, gathered in one walk of the tree per frame: the bot asks
    // for a dozen names every frame, and each walk looks at every component.
    std::unordered_map<std::string, engine::Button*> pressable;
    long indexedFrame = -1;
};

// One line for a level the bot played:
// "bot: level 3 won, attempt 1, 12.4 s, seen 0, damage 15, hostages 2/2, keys 1/1".
std::string BotSummary(const LevelRecord& record);

}  // namespace bot
