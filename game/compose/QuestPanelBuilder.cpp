/*
 * Builds the quest panel's nodes and reports what its rows show. BuildQuestPanel makes the frame
 * and heading, then gives the QuestController a function that produces rows through MakeRow. Each
 * row's QuestItem keeps pointers to the labels, images and button made for it, and QuestPanelState
 * reads those same pointers back to describe the rows as JSON.
 */
#include "game/compose/QuestPanelBuilder.h"

#include <memory>

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/ui/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"
#include "game/compose/UiKit.h"
#include "game/effects/TweenedBumpLooped.h"
#include "game/effects/VantorPS.h"
#include "game/screens/QuestController.h"
#include "game/screens/QuestItem.h"
#include "game/effects/TweenedBump.h"
#include "game/screens/UiButton.h"
#include "game/screens/UiFactory.h"

namespace Vantor {

using engine::Color;
using engine::Node;
using engine::Vec2;
using Quests::QuestController;
using Quests::QuestItem;

using namespace UiKit;

namespace {


constexpr Vec2 kRowSize{500, 84};
// Measured from the top of one row to the top of the next: 92 less the row height of 84 leaves a
// gap of 8.
constexpr float kRowPitch = 92;
constexpr float kHeadingHeight = 36;

engine::Image* Icon(Node* parent, const std::string& name, Vec2 anchor, Vec2 offset, float size, Color color) {
    engine::Image* img = UiFactory::Box(UiFactory::Panel(parent, name, anchor, offset, {size, size}), color);
    // Icons are created after the row's button layer, so they must not catch the touch meant for
    // it.
    img->raycastTarget = false;
    return img;
}

engine::Label* Line(Node* parent, const std::string& name, Vec2 offset, Vec2 size, float font, Color color) {
    Node* box = UiFactory::Panel(parent, name, {0, 0.5f}, offset, size);
    auto* rect = box->GetComponent<engine::UiRect>();
    // With the pivot on the left edge, the offset gives where the text starts, whatever the width:
    // "Desc" begins 84 from the row's left side.
    rect->pivot = {0, 0.5f};
    auto* label = box->AddComponent<engine::Label>();
    label->fontSize = font;
    label->color = color;
    label->align = engine::TextAlign::Left;
    return label;
}

// One row: icon, text and progress on the left, the reward on the right; the whole row is
// the claim button. Built detached, the way a template is copied.
std::unique_ptr<Node> MakeRow(const std::string& gemsTarget) {
    auto row = std::make_unique<Node>("QuestItem");
    row->layer = engine::Layers::UI;
    auto* rect = row->AddComponent<engine::UiRect>();
    rect->anchor = rect->pivot = {0.5f, 0};
    // Each row is built in the first slot's place, right under the heading. The spacing of further
    // rows is given to the controller as rowPitch.
    rect->offset = {0, kHeadingHeight};
    rect->size = kRowSize;
    // Filled in while still detached and added to the row last, so the item joins the node with
    // its parts in place. After the move at the end, this pointer is empty.
    auto item = std::make_unique<QuestItem>();
    item->backgroundImage = UiFactory::Box(row.get(), item->progressColor);
    item->cg = row->AddComponent<engine::CanvasGroup>();
    item->bumpEffect = row->AddComponent<TweenedBumpLooped>();
    item->bumpEffect->maxScale = {1.04f, 1.04f, 1};  // a full-width row must stay on screen
    item->bumpEffect->speed = 0.08f;

    // Nothing is drawn under the button, so a quest in progress is not greyed out.
    Node* hit = UiFactory::FullScreen(row.get(), "QuestButton");
    item->button = hit->AddComponent<engine::Button>();
    hit->AddComponent<UiButton>()->dontBump = true;  // the row pulses instead
    item->questIconImage = Icon(row.get(), "Icon", {0, 0.5f}, {14, 0}, 58, kWhite);
    item->descTF = Line(row.get(), "Desc", {84, -14}, {300, 34}, 24, kWhite);
    item->counterTF = Line(row.get(), "Counter", {84, 17}, {200, 26}, 20, kSoft);
    Icon(row.get(), "RewardGem", {1, 0.5f}, {-14, 0}, 36, kGem)->sprite = "Sprites/gem";
    Node* rewardBox = UiFactory::Panel(row.get(), "Reward", {1, 0.5f}, {-56, 0}, {90, 44});
    auto* reward = rewardBox->AddComponent<engine::Label>();
    reward->fontSize = 30;
    reward->color = kAccent;
    reward->align = engine::TextAlign::Right;
    item->rewardTF = reward;

    // Same anchor, offset and size as the "RewardGem" icon, so the burst starts on top of it.
    Node* gems = UiFactory::Panel(row.get(), "GemBurst", {1, 0.5f}, {-14, 0}, {36, 36});
    auto* ps = gems->AddComponent<VantorPS>();
    ps->particleCount = 8;
    ps->attractorTargetName = gemsTarget;
    item->vantorPS = ps;
    row->AddComponent(std::move(item));
    return row;
}

}  // namespace

QuestController* BuildQuestPanel(Node* menuRoot, const char* gemsTarget) {
    // The height has room for three rows: 36 for the heading, two pitches of 92 and a last row of
    // 84 make 304. A fourth row would need a third pitch here.
    Node* panel = UiFactory::Panel(menuRoot, "QuestPanel", {0.5f, 0}, {0, 284}, {kRowSize.x, kHeadingHeight + 2 * kRowPitch + kRowSize.y});
    Node* heading = UiFactory::Panel(panel, "Heading", {0.5f, 0}, {}, {kRowSize.x, kHeadingHeight - 4});
    UiFactory::Text(heading, "Text", "QUESTS", 26, kSoft);
    // The gem counter bumps as each gem lands.
    if (Node* target = menuRoot->FindDeep(gemsTarget); target && !target->GetComponent<TweenedBump>())
        target->AddComponent<TweenedBump>();
    auto controller = std::make_unique<QuestController>();
    controller->rowPitch = kRowPitch;
    // The function below may run long after this call, so it captures its own copy of the name and
    // not the caller's character pointer.
    std::string target = gemsTarget;
    controller->questItemTemplate = [target] { return MakeRow(target); };
    // The node takes ownership. The returned pointer is valid only as long as the panel lives.
    return static_cast<QuestController*>(panel->AddComponent(std::move(controller)));
}

nlohmann::json QuestPanelState() {
    QuestController* panel = engine::World::Current().FindComponent<QuestController>(true);
    if (!panel) return nullptr;
    nlohmann::json rows = nlohmann::json::array();
    for (QuestItem* item : panel->questItems) {
        if (!item) {
            // An empty slot still takes a place in the array, so the index of an entry remains its
            // slot number.
            rows.push_back(nullptr);
            continue;
        }
        // Tells a label that is missing or disabled (null) from one that is shown with no text (an
        // empty string).
        auto text = [](const engine::Label* l) -> nlohmann::json {
            return l && l->Enabled() ? nlohmann::json(l->text) : nlohmann::json(nullptr);
        };
        rows.push_back({{"QuestId", item->QuestId},
                        {"text", text(item->descTF)},
                        {"counter", text(item->counterTF)},
                        {"reward", text(item->rewardTF)},
                        {"icon", item->questIconImage ? item->questIconImage->sprite : ""},
                        {"claimable", item->button && item->button->CanBePressed()}});
    }
    return rows;
}

}  // namespace Vantor
