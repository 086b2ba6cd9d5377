#pragma once

namespace Vantor {

// What the revive panel asks of the level run after a finished video: bring the Vantor back
// where it fell. The level run implements it; the panel finds it in the world.
class LevelReviver {
public:
    virtual ~LevelReviver() = default;
    virtual void Revive() = 0;
};

}  // namespace Vantor
