#pragma once
#include <string>

#include "engine/core/Math.h"

namespace bot {

// The bot's hands: the pointer a player's finger drives (screen pixels of the 540x960 portrait
// screen) and the press of a named button, both through the front end's own input path.
class BotControls {
public:
    virtual ~BotControls() = default;
    virtual void Down(engine::Vec2 screen) = 0;
    virtual void Move(engine::Vec2 screen) = 0;
    virtual void Up(engine::Vec2 screen) = 0;
    // False when no such button can be pressed now.
    virtual bool Press(const std::string& button) = 0;
};

}  // namespace bot
