#include "engine/ui/UiEventSystem.h"

#include "engine/input/Input.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"

namespace engine {

UiEventSystem::UiEventSystem() {
    Input::Get();  // the pointer must be applied before the UI reads it
    World::Current().AddSystem(Stage::Input, this);
}

UiEventSystem::~UiEventSystem() {
    if (World::HasCurrent()) World::Current().RemoveSystem(this);
}

Button* UiEventSystem::ButtonAt(Vec2 screen) const {
    Button* top = nullptr;
    for (Button* b : World::Current().FindComponents<Button>()) {
        auto* rect = b->node().GetComponent<UiRect>();
        if (rect && b->CanBePressed() && rect->ScreenRect().Contains(screen)) top = b;
    }
    return top;
}

bool UiEventSystem::IsOverUi(Vec2 screen) const {
    for (Image* img : World::Current().FindComponents<Image>()) {
        if (!img->raycastTarget || img->color.a <= 0.0f) continue;
        const Node& n = img->node();
        if (!CanvasGroup::EffectiveBlocksRaycasts(n) || CanvasGroup::EffectiveAlpha(n) <= 0.0f) continue;
        auto* rect = n.GetComponent<UiRect>();
        if (rect && rect->ScreenRect().Contains(screen)) return true;
    }
    return false;
}

void UiEventSystem::Step(float) {
    const Pointer& p = Input::Get().Primary();
    if (p.down) {
        overUi = IsOverUi(p.position);
        if (Button* b = ButtonAt(p.position)) {
            pressedButton = b;
            b->PointerDown();
        }
    }
    if (p.released) {
        if (Button* b = pressedButton.Get()) {
            auto* rect = b->node().GetComponent<UiRect>();
            b->PointerUp(rect && rect->ScreenRect().Contains(p.position));
        }
        pressedButton = nullptr;
    }
    if (!p.held && !p.released) overUi = false;
}

}  // namespace engine
