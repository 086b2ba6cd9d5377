#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/screens/SkinItemController.h"

namespace engine {
class Button;
class Label;
}  // namespace engine

namespace Vantor {

class TweenedBump;

// One premium skin in the shop: the skin's item, and a button that plays a video towards it
// with the count "WATCH n/N". The button can be pressed only while a video is ready.
class PremiumSkinItem : public engine::Component {
public:
    engine::Event<PremiumSkinItem*> UnlockButtonClick;
    engine::Event<PremiumSkinItem*> SkinItemClick;
    SkinItemController* skinItem = nullptr;
    engine::Button* button = nullptr;
    engine::Label* counterTF = nullptr;
    engine::Label* unlockedTF = nullptr;
    engine::Label* unlockNowTF = nullptr;
    engine::Label* loadingAdTF = nullptr;
    TweenedBump* counterBumpEffect = nullptr;
    std::string Id;

    SkinItemController* SkinItem() const { return skinItem; }

    void Awake() override;
    void Update() override;

    void Set(const std::string& id, const std::string& desc, const std::string& icon, int actualCount, int totalCount);
    void SetMode(SkinItemController::Mode mode);
    SkinItemController::Mode GetMode() const { return mode; }
    void PlayCounterBumpEffect();

    static std::string CounterText(int actualCount, int totalCount);

private:
    void ShowVideoReadiness();
    SkinItemController::Mode mode = SkinItemController::Mode::Locked;
};

}  // namespace Vantor
