/*
 * Fills in and animates one quest row. Init and UpdateCounter store the progress, and from it
 * ShowPressable derives whether a click can claim the quest; a click only raises ClickAction with
 * the row. The show and collect animations do their set-up inside the call and return a routine
 * for the caller to run. Those routines hold the row through a Ref and look it up again after each
 * wait, so they still reach onFinished if the row goes away meanwhile.
 */
#include "game/screens/QuestItem.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiRect.h"
#include "game/effects/TweenedBumpLooped.h"
#include "game/effects/VantorPS.h"
#include "game/model/MainUtils.h"
#include "game/screens/VideoOffer.h"

namespace Vantor::Quests {

using engine::Ref;
using engine::Vec3;

namespace {

constexpr float kShowTime = 0.2f;
constexpr float kCountDownTime = 0.5f;
constexpr float kFadeTime = 0.2f;

void SetAlpha(const Ref<QuestItem>& item, float alpha) {
    if (QuestItem* i = item.Get(); i && i->cg) i->cg->alpha = alpha;
}

// Counts the alpha on the row's own clock, so the count stops with the row.
engine::RoutineHandle FadeRow(QuestItem& item, float from, float to) {
    Ref<QuestItem> self(&item);
    return item.StartRoutine(MainUtils::Iterate(from, to, kFadeTime, [self](float a) { SetAlpha(self, a); }));
}

engine::Routine ShowRoutine(Ref<QuestItem> self, std::function<void()> onFinished) {
    if (QuestItem* item = self.Get()) co_await engine::Wait(FadeRow(*item, 0.0f, 1.0f));
    if (onFinished) onFinished();
}

engine::Routine CollectRoutine(Ref<QuestItem> self, std::function<void()> onFinished) {
    // The count runs as a separate routine on the row while this one waits the same 0.5 s, so the
    // fade starts as the number reaches zero.
    if (QuestItem* item = self.Get())
        item->StartRoutine(MainUtils::Iterate(static_cast<float>(item->reward), 0.0f, kCountDownTime, [self](float v) {
            if (QuestItem* i = self.Get(); i && i->rewardTF) i->rewardTF->text = std::to_string(static_cast<int>(v));
        }));
    co_await engine::WaitSeconds{kCountDownTime};
    if (QuestItem* item = self.Get()) co_await engine::Wait(FadeRow(*item, 1.0f, 0.0f));
    // Waits another 0.2 s after the fade, so with the row still there onFinished comes about 0.9 s
    // after the start: 0.5 + 0.2 + 0.2.
    co_await engine::WaitSeconds{kFadeTime};
    if (onFinished) onFinished();
}

}  // namespace

void QuestItem::Awake() {
    if (button) button->Click.Subscribe(this, "HandleClick", [this] { HandleClick(); });
}

void QuestItem::OnDestroy() {
    if (button) button->Click.UnsubscribeAll(this);
    // Stops the scale tween that PlayShowAnimation started with this row as its owner.
    engine::Tweens::Get().CancelAll(this);
}

void QuestItem::Update() {
    // Only a video quest can change without a counter update, since its readiness depends on
    // VideoReady.
    if (needsVideo) ShowPressable();
}

// The button, the ready colour and the pulse go together: a row looks ready only when a press
// would claim it.
void QuestItem::ShowPressable() {
    bool pressable = complete && (!needsVideo || VideoReady());
    if (button) button->interactable = pressable;
    if (backgroundImage) backgroundImage->color = pressable ? completeColor : progressColor;
    // Only a pulse that stops rests the scale, so a row popping in keeps its pop.
    if (bumpEffect && bumpEffect->Playing() != pressable) bumpEffect->SetPlaying(pressable);
}

void QuestItem::HandleClick() {
    if (!ClickAction.Empty()) ClickAction.Invoke(this);
}

void QuestItem::Init(const std::string& questId, const std::string& desc, int current, int total, int rewardValue,
                     bool isAd) {
    QuestId = questId;
    // Set before UpdateCounter, which reads it to choose the icon and to decide whether the row is
    // pressable.
    needsVideo = isAd;
    SetDescription(desc, total);
    UpdateCounter(current, total);
    if (rewardTF) rewardTF->text = std::to_string(rewardValue);
    reward = rewardValue;
}

// Goes on searching behind each replaced token, so inserted text is never scanned again. With
// value 5, "Save {VALUE} of {VALUE}" becomes "Save 5 of 5".
std::string QuestItem::DescriptionText(const std::string& desc, int value) {
    if (value <= 0) return desc;
    const std::string token = ValueToken, number = std::to_string(value);
    std::string out;
    size_t from = 0;
    for (size_t at; (at = desc.find(token, from)) != std::string::npos; from = at + token.size())
        out += desc.substr(from, at - from) + number;
    return out + desc.substr(from);
}

void QuestItem::SetDescription(const std::string& desc, int value) {
    if (descTF) descTF->text = DescriptionText(desc, value);
}

void QuestItem::SetCounter(int current, int total) {
    if (!counterTF) return;
    // The shown count stops at the total: 7 of 5 reads "5/5". A total of 0 hides the counter and
    // moves the text instead.
    counterTF->text = std::to_string(std::min(current, total)) + "/" + std::to_string(total);
    counterTF->SetEnabled(total > 0);
    PlaceDescription(total > 0);
}

void QuestItem::PlaceDescription(bool withCounter) {
    auto* rect = descTF ? descTF->node().GetComponent<engine::UiRect>() : nullptr;
    if (!rect || !centreTextWithoutCounter) return;
    // Remembers the layout's offset before the first write below; read any later, it could be the
    // 0 set for a row without a counter.
    if (!descLineY) descLineY = rect->offset.y;
    rect->offset.y = withCounter ? *descLineY : 0.0f;
}

void QuestItem::UpdateCounter(int current, int total) {
    SetCounter(current, total);
    // Compares the unclamped count, so a quest with total 0 is complete from the start.
    // ShowPressable needs this value up to date.
    complete = current >= total;
    // The video quest keeps its own icon; the others tick once done.
    if (questIconImage) questIconImage->sprite = needsVideo ? videoAdSprite : complete ? questSprite : questOpenSprite;
    ShowPressable();
}

engine::Routine QuestItem::PlayShowAnimation(std::function<void()> onFinished) {
    node().localScale = {0, 0, 0};
    Ref<engine::Node> row(&node());
    engine::Tweens::Get()
        .Vector(Vec3{0, 0, 0}, Vec3{1, 1, 1}, kShowTime,
                [row](Vec3 s) {
                    if (row) row->localScale = s;
                })
        .Ease(engine::EaseType::EaseOutBack)
        .Owner(this);
    // Set in the call, like the zero scale, so the row is already invisible before the returned
    // routine first runs.
    if (cg) cg->alpha = 0.0f;
    return ShowRoutine(Ref<QuestItem>(this), std::move(onFinished));
}

engine::Routine QuestItem::PlayCollectAnimation(std::function<void()> onFinished) {
    // At once: the claim is taken, a second press must find nothing to press.
    if (cg) cg->interactable = false;
    ReleaseParticles();
    return CollectRoutine(Ref<QuestItem>(this), std::move(onFinished));
}

// The gems outlive the row: the emitter moves two levels up, keeping its place on screen.
void QuestItem::ReleaseParticles() {
    if (!vantorPS) return;
    engine::Node& emitter = vantorPS->node();
    engine::Node* panel = node().Parent();
    // Falls back to the direct parent when there is nothing above it.
    engine::Node* host = panel && panel->Parent() ? panel->Parent() : panel;
    auto* rect = emitter.GetComponent<engine::UiRect>();
    // Read before SetParent, while the rectangle still follows from the old place in the tree.
    engine::Vec2 centre = rect ? rect->ScreenRect().Center() : engine::Vec2{};
    emitter.SetParent(host);
    if (rect) {
        engine::Rect parent = engine::UiRect::ParentRect(emitter);
        rect->stretch = false;
        rect->anchor = {0, 0};
        rect->pivot = {0.5f, 0.5f};
        // With the anchor at the parent's origin and the pivot in the middle, the offset is the
        // centre relative to the new parent: centre (300, 200) in a parent at (100, 50) gives
        // (200, 150).
        rect->offset = {centre.x - parent.x, centre.y - parent.y};
    }
    vantorPS->Play();
    // The row lets go of the emitter, so a second call returns at the top.
    vantorPS = nullptr;
}

}  // namespace Vantor::Quests
