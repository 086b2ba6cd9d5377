#pragma once
#include <functional>
#include <string>

#include "bot/BotControls.h"
#include "bot/LevelRecord.h"

namespace bot {

// The bot's touches and presses go where a player's do: the pointer queue the window's mouse
// and fingers feed, and the button press the runner gives (the one input scripts use, so a
// recording notes the bot's presses too).
class BotHands : public BotControls {
public:
    using PressFn = std::function<bool(const std::string& button)>;
    explicit BotHands(PressFn press) : press(std::move(press)) {}
    void Down(engine::Vec2 screen) override;
    void Move(engine::Vec2 screen) override;
    void Up(engine::Vec2 screen) override;
    bool Press(const std::string& button) override;

private:
    PressFn press;
};

// One line for a level the bot played:
// "bot: level 3 won, attempt 1, 12.4 s, seen 0, damage 15, hostages 2/2, keys 1/1".
std::string BotSummary(const LevelRecord& record);

}  // namespace bot
