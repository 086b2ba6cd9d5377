/*
 * Turns pointer down and up into button events; the pressed flag links the two calls, so an up
 * without an accepted down does nothing.
 */
#include "engine/ui/Button.h"

#include "engine/core/Node.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

bool Button::CanBePressed() const {
    return interactable && IsActiveAndEnabled() && CanvasGroup::EffectiveInteractable(node()) &&
           CanvasGroup::EffectiveBlocksRaycasts(node()) && CanvasGroup::EffectiveAlpha(node()) > 0.0f;
}

void Button::PointerDown() {
    if (!CanBePressed()) return;
    pressed = true;
    Pressed.Invoke();
}

void Button::PointerUp(bool over) {
    if (!pressed) return;
    pressed = false;
    Ref<Button> self(this);
    Released.Invoke();
    // A Released handler may destroy or disable the button, so both are checked again before
    // Click.
    if (self && over && CanBePressed()) Click.Invoke();
}

bool Button::Tap() {
    if (!CanBePressed()) return false;
    PointerDown();
    PointerUp(true);
    return true;
}

}  // namespace engine
