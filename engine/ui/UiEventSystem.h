#pragma once
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Rect.h"

namespace engine {

// Routes the primary pointer to UI buttons: the topmost pressable button under the pointer
// (later in the tree = drawn on top) takes the press.
class UiEventSystem : public System {
public:
    UiEventSystem();
    ~UiEventSystem() override;
    static UiEventSystem& Get() { return World::Current().Get<UiEventSystem>(); }

    void Step(float dt) override;
    Button* ButtonAt(Vec2 screen) const;
    // Whether the pointer is over a visible, raycast-blocking UI element this frame.
    bool PointerOverUi() const { return overUi; }
    bool IsOverUi(Vec2 screen) const;
    // The screen rectangles of every element that takes a touch now: one walk of the tree, for a
    // caller that asks IsOverUi of many points within one frame.
    std::vector<Rect> CoverRects() const;

private:
    Ref<Button> pressedButton;
    bool overUi = false;
};

}  // namespace engine
