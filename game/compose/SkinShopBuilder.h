#pragma once

namespace engine {
class Button;
class Node;
}  // namespace engine

namespace Vantor {

class UpgradeButton;

// The skin shop inside the main menu's upgrade screen: the regular and premium tabs.
void BuildSkinShop(engine::Node* upgradeScreen);
// The menu's button into the shop (gems against the next draw, the worn skin), named `name`.
engine::Button* BuildUpgradeButton(engine::Node* menuRoot, const char* name);

}  // namespace Vantor
