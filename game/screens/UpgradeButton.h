#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class Image;
class Label;
}  // namespace engine

namespace Vantor {

class TweenedBumpLooped;
class VantorEvents;

// The main menu's way into the skin shop: the active skin's picture, gems held against the next
// draw's price with a bar, and a pulse while the next draw is affordable.
class UpgradeButton : public engine::Component {
public:
    static constexpr float kCountTime = 0.5f;

    engine::Label* gemCounterTF = nullptr;
    engine::Image* progressBarImg = nullptr;
    engine::Image* currentSkinImage = nullptr;
    TweenedBumpLooped* buttonBumpEffect = nullptr;
    int lastHas = 0;

    void Awake() override;
    void OnDestroy() override;

    void Refresh(int has);
    engine::Routine MoneyAdded(int currentHas);
    void UpdateActiveSkin(const std::string& skinId);
    void HandleMoneyChanged(int amount, int total, std::string place);
    void HandleActiveSkinChanged(std::string skinId);

    // The bar's share of the price: has / price in floats, within 0..1; 0 with no price left.
    static float BarFill(int has, int price);

private:
    engine::Ref<VantorEvents> hub;
};

}  // namespace Vantor
