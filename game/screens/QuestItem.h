#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

namespace engine {
class Button;
class CanvasGroup;
class Image;
class Label;
}  // namespace engine

namespace Vantor {
class TweenedBumpLooped;
class VantorPS;
}  // namespace Vantor

namespace Vantor::Quests {

// One row of the quest panel: text, progress, reward and icon; pressable while complete.
class QuestItem : public engine::Component {
public:
    static constexpr const char* ValueToken = "{VALUE}";

    engine::Event<QuestItem*> ClickAction;
    std::string QuestId;

    engine::Label* descTF = nullptr;
    engine::Label* counterTF = nullptr;
    engine::Label* rewardTF = nullptr;
    engine::Button* button = nullptr;
    VantorPS* vantorPS = nullptr;  // handed over to the panel's parent on collect
    engine::CanvasGroup* cg = nullptr;
    TweenedBumpLooped* bumpEffect = nullptr;
    engine::Image* questIconImage = nullptr;
    // The row's face: its colour tells a quest ready to claim from one in progress.
    engine::Image* backgroundImage = nullptr;
    engine::Color progressColor{0.12f, 0.14f, 0.2f, 0.92f};
    engine::Color completeColor{0.1f, 0.42f, 0.27f, 0.96f};
    std::string questSprite = "Sprites/quest";           // done: the clipboard with its tick
    std::string questOpenSprite = "Sprites/quest_open";  // still to do: no tick yet
    std::string videoAdSprite = "Sprites/video";
    int reward = 0;
    // A row without a counter (the video quest) shows its text on the row's middle line.
    bool centreTextWithoutCounter = true;

    void Awake() override;
    void OnDestroy() override;
    // A complete video quest can be pressed only while a video is ready to pay it.
    void Update() override;

    void Init(const std::string& questId, const std::string& desc, int current, int total, int reward, bool isAd);
    void SetDescription(const std::string& desc, int value);
    void SetCounter(int current, int total);
    void UpdateCounter(int current, int total);
    // Both are meant for a routine of the panel; what must happen at once happens in the call.
    engine::Routine PlayShowAnimation(std::function<void()> onFinished);
    engine::Routine PlayCollectAnimation(std::function<void()> onFinished);

    // The row text: every token replaced by the value, or the text as written when value <= 0.
    static std::string DescriptionText(const std::string& desc, int value);

private:
    void HandleClick();
    void PlaceDescription(bool withCounter);
    void ReleaseParticles();

    void ShowPressable();

    std::optional<float> descLineY;  // where the layout put the text, read on first use
    bool complete = false;
    bool needsVideo = false;  // the video quest: its claim plays a video
};

}  // namespace Vantor::Quests
