#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace engine {
class Button;
class Image;
class Label;
class Node;
}  // namespace engine

namespace Vantor {

class MultipleBumpEffect;
class TweenedBump;

// A button face: a picture, or a plain colour when it has none.
struct ButtonFace {
    std::string sprite;
    engine::Color color{1, 1, 1, 1};
};

// One skin in the shop: its picture and name, shown locked, unlocked or worn. Only an unlocked
// skin that is not worn can be pressed.
class SkinItemController : public engine::Component {
public:
    enum class Mode { Locked = 0, Unlocked = 1, Selected = 2 };

    std::string Id;
    engine::Event<SkinItemController*> ClickAction;
    engine::Label* descTF = nullptr;
    engine::Label* bonusTF = nullptr;  // the skin's bonus in play, when it has one
    engine::Label* unlockedTF = nullptr;
    engine::Image* icon = nullptr;
    engine::Image* buttonImage = nullptr;
    ButtonFace lockedButtonSprite, unlockedButtonSprite, selectedButtonSprite;
    engine::Node* selectedContainer = nullptr;
    engine::Node* unlockedContainer = nullptr;
    engine::Node* lockedContainer = nullptr;
    engine::Button* button = nullptr;
    TweenedBump* bump = nullptr;                      // the highlight's bump
    MultipleBumpEffect* multipleBumpEffect = nullptr;  // the reveal's bumps

    void Awake() override;

    void Set(const std::string& id, const std::string& desc, const std::string& iconSprite);
    void SetBonus(const std::string& text);
    void SetMode(Mode mode);
    Mode GetMode() const { return mode; }
    void SetSelected(bool selected);
    bool Highlighted() const { return highlighted; }
    void SetUnlockedLabelVisible(bool visible);
    void HandleClick();

private:
    void ShowFace(const ButtonFace& face);
    Mode mode = Mode::Locked;
    bool highlighted = false;
};

}  // namespace Vantor
