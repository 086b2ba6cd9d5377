/*
 * Ties a button's press and release to the bump on the same node. Awake settles which button and
 * bump to use and subscribes, and OnDestroy undoes the subscriptions.
 */
#include "game/screens/UiButton.h"

#include <vector>

#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "game/effects/ButtonBump.h"

namespace Vantor {

void UiButton::Awake() {
    // A button assigned beforehand wins, then one found on the node; a new one is added last, so
    // button is set from here on.
    if (!button) button = node().GetComponent<engine::Button>();
    if (!button) button = node().AddComponent<engine::Button>();
    if (!dontBump) {
        bump = node().GetComponent<ButtonBump>();
        if (!bump) bump = node().AddComponent<ButtonBump>();
    }
    // Subscribed after the button's own handling exists, so the bump follows it.
    button->Pressed.Subscribe(this, &UiButton::HandlePressed);
    button->Released.Subscribe(this, &UiButton::HandleReleased);
}

void UiButton::OnDestroy() {
    if (!button) return;
    button->Pressed.Unsubscribe(this, &UiButton::HandlePressed);
    button->Released.Unsubscribe(this, &UiButton::HandleReleased);
}

void UiButton::HandlePressed() {
    // With dontBump set, Awake assigns no bump and the handlers stay subscribed but do nothing.
    if (bump) bump->PlayButtonDown();
}

void UiButton::HandleReleased() {
    if (bump) bump->PlayButtonUp();
}

void UiButton::AddToButtons(engine::Node& root) {
    std::vector<engine::Button*> buttons;
    root.GetComponentsInChildren(buttons, true);
    // The buttons were gathered before the loop, so adding components does not disturb the walk
    // over them.
    for (engine::Button* b : buttons)
        if (!b->node().GetComponent<UiButton>()) b->node().AddComponent<UiButton>();
}

}  // namespace Vantor
