/*
 * Shows one skin's button in the look of its mode and reports clicks to whoever subscribed.
 * SetMode stores the mode and derives the containers, the face and the press state from it.
 * SetSelected lays a temporary highlight over that look and removes it by applying the stored mode
 * again, so the two can alternate without losing the state.
 */
#include "game/screens/SkinItemController.h"

#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/effects/TweenedBump.h"

namespace Vantor {

// The button sits under the item and goes with it, so the binding is never undone.
void SkinItemController::Awake() {
    SetUnlockedLabelVisible(false);
    if (button) button->Click.Subscribe(this, "HandleClick", [this] { HandleClick(); });
}

void SkinItemController::Set(const std::string& id, const std::string& desc, const std::string& iconSprite) {
    node().name = id;
    Id = id;
    if (descTF) descTF->text = desc;
    if (icon) icon->sprite = iconSprite;
}

void SkinItemController::SetBonus(const std::string& text) {
    if (bonusTF) bonusTF->text = text;
}

void SkinItemController::SetMode(Mode m) {
    mode = m;
    // Setting a mode also ends a running highlight, as the face is about to be replaced.
    highlighted = false;
    const ButtonFace* face = nullptr;
    switch (m) {
        case Mode::Locked: face = &lockedButtonSprite; break;
        case Mode::Unlocked: face = &unlockedButtonSprite; break;
        case Mode::Selected: face = &selectedButtonSprite; break;
        default: return;  // only stored
    }
    if (lockedContainer) lockedContainer->SetActive(m == Mode::Locked);
    if (unlockedContainer) unlockedContainer->SetActive(m == Mode::Unlocked);
    if (selectedContainer) selectedContainer->SetActive(m == Mode::Selected);
    ShowFace(*face);
    // Locked and worn skins cannot be pressed, so a click comes from a skin that can be put on.
    if (button) button->interactable = m == Mode::Unlocked;
}

void SkinItemController::SetSelected(bool selected) {
    // Unselecting goes through SetMode, which restores the face that the highlight covered.
    if (!selected) return SetMode(mode);
    highlighted = true;
    if (bump) bump->Play();
    // Only the face is borrowed from the worn look; the mode, the containers and the press state
    // stay as they were.
    ShowFace(selectedButtonSprite);
}

void SkinItemController::SetUnlockedLabelVisible(bool visible) {
    if (unlockedTF) unlockedTF->node().SetActive(visible);
}

// The item passes itself, so one handler can serve a whole list and read the Id.
void SkinItemController::HandleClick() { ClickAction.Invoke(this); }

void SkinItemController::ShowFace(const ButtonFace& face) {
    if (!buttonImage) return;
    buttonImage->sprite = face.sprite;
    buttonImage->color = face.color;
}

}  // namespace Vantor
