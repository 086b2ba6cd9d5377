#pragma once
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Button;
class Label;
}  // namespace engine

namespace Vantor {

// Gems for a watched video: shows "+" and the reward, waits greyed out with a loading label
// while no video is ready, and pays only for a video watched to the end. Once every regular
// skin is bought the reward is 0: the button then stays greyed out, without the loading label.
class WatchAdButton : public engine::Component {
public:
    engine::Label* loadingTF = nullptr;
    engine::Label* rewardTF = nullptr;
    engine::Button* button = nullptr;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    void Refresh();
    void HandleClick();
    void HandleSkinUnlocked(std::string skinId, std::string type);

private:
    bool videoOpen = false;  // pressed, the video's result not yet here
};

}  // namespace Vantor
