#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {

// A pressable UI element. Pressed goes with the pointer down over it, Released with the
// pointer up; Click fires when the pointer goes up over the button it went down on.
class Button : public Component {
public:
    bool interactable = true;
    Event<> Pressed;
    Event<> Released;
    Event<> Click;

    bool IsPressed() const { return pressed; }
    // Interactable itself, under interactable canvas groups, active, and visible.
    bool CanBePressed() const;
    void PointerDown();
    void PointerUp(bool over);
    // Press and release, as a tap on it would.
    bool Tap();

private:
    bool pressed = false;
};

}  // namespace engine
