#pragma once

namespace Vantor {

// What the menu asks of the scene flow when Play is pressed. The scene flow sits above the
// screens and implements it; the menu finds it in the world.
class LevelStarter {
public:
    virtual ~LevelStarter() = default;
    virtual void StartLevel() = 0;
};

}  // namespace Vantor
