/*
 * Builds the skin shop with its two tabbed panels, and the menu button that leads to it. No skin
 * card is made up front: each list component is given a container and a function that adds one
 * card to it, and that function works out the place from the number of children already there.
 * Panels, buttons and effects are made first, their pointers are collected in a component, and
 * that component is then moved onto its node. The tab group comes last, since it refers to both
 * lists and both tab buttons.
 */
#include "game/compose/SkinShopBuilder.h"

#include <memory>
#include <string>

#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiNames.h"
#include "engine/ui/UiRect.h"
#include "game/compose/UiKit.h"
#include "game/effects/MultipleBumpEffect.h"
#include "game/effects/TweenedBump.h"
#include "game/effects/TweenedBumpLooped.h"
#include "game/screens/PremiumSkinItem.h"
#include "game/screens/PremiumSkinItemList.h"
#include "game/screens/RandomSkinSelectionEffect.h"
#include "game/screens/RegularSkinItemList.h"
#include "game/screens/SkinItemController.h"
#include "game/screens/SkinTab.h"
#include "game/screens/UiFactory.h"
#include "game/screens/UnlockRandomSkinButton.h"
#include "game/screens/UpgradeButton.h"

namespace Vantor {

using engine::Color;
using engine::Node;
using engine::Vec2;

using namespace UiKit;

namespace {

// The first three are the card's face when unlocked, locked and selected.
const Color kCard{0.17f, 0.2f, 0.29f, 1};
const Color kCardLocked{0.13f, 0.14f, 0.19f, 1};
const Color kCardWorn{0.2f, 0.52f, 0.34f, 1};
const Color kVideo{0.55f, 0.3f, 0.9f, 1};
const Color kTrack{0.06f, 0.07f, 0.1f, 1};
const Color kDim{0.7f, 0.74f, 0.82f, 1};
const Color kTabFace{0.24f, 0.28f, 0.4f, 1};

// Three columns take 3 * 156 + 2 * 12 = 492, which fits the 500 wide panel. A larger card or gap
// has to keep within that.
constexpr Vec2 kItemSize{156, 122};
constexpr Vec2 kItemGap{12, 10};
constexpr int kColumns = 3;
constexpr float kContentTop = 178;
// The tabs end at 112 + 56 = 168, which leaves 10 before the panels start at 178.
constexpr float kTabsTop = 112;
constexpr Vec2 kTabSize{214, 56};
constexpr float kPanelWidth = 500;
constexpr float kTabsWidth = 440;

// An image that takes no touches, so it can lie on a button or card. The sprite may be empty here
// and set later through the returned pointer.
engine::Image* Picture(Node* parent, const std::string& name, const std::string& sprite, Vec2 anchor, Vec2 offset,
                       Vec2 size) {
    engine::Image* img = UiFactory::Box(UiFactory::Panel(parent, name, anchor, offset, size), kWhite);
    img->sprite = sprite;
    img->raycastTarget = false;
    return img;
}

// Makes a panel with the given name and puts the label on a child called "Text". The returned
// label's parent is therefore the node that holds the position, which is why callers go through
// Parent() to set a pivot or add a bump.
engine::Label* Caption(Node* parent, const std::string& name, const std::string& text, float size, Color color,
                       Vec2 anchor, Vec2 offset, Vec2 box, bool bold = true) {
    engine::Label* l = UiFactory::Text(UiFactory::Panel(parent, name, anchor, offset, box), "Text", text, size, color);
    l->bold = bold;
    return l;
}

// One skin card. The press area lies over everything as an invisible button, so the card's look
// is its own in every mode (a button's subtree is drawn greyed while it cannot be pressed).
SkinItemController* MakeSkinItem(Node& parent, Vec2 anchor, Vec2 center) {
    // Children are added from back to front: frame, face, icon, texts, lock shade, badge and press
    // area. Changing the order changes what covers what.
    Node* n = UiFactory::Panel(&parent, "SkinItem", anchor, center, kItemSize);
    // The callers pass the card's centre, so the pivot has to be the centre too; it also makes the
    // card grow evenly when it bumps.
    n->GetComponent<engine::UiRect>()->pivot = {0.5f, 0.5f};
    auto item = std::make_unique<SkinItemController>();
    item->lockedButtonSprite = {"", kCardLocked};
    item->unlockedButtonSprite = {"", kCard};
    item->selectedButtonSprite = {"", kCardWorn};

    item->selectedContainer = UiFactory::FullScreen(n, "Selected");
    // The negative margin makes the frame reach 4 past the card on each side. The face is drawn
    // over it afterwards, so just that rim stays visible.
    item->selectedContainer->GetComponent<engine::UiRect>()->margin = -4;
    UiFactory::Box(item->selectedContainer, kAccent)->raycastTarget = false;
    Node* face = UiFactory::FullScreen(n, "Face");
    item->buttonImage = UiFactory::Box(face, kCard);
    item->buttonImage->raycastTarget = false;
    item->icon = Picture(n, "Icon", "", {0.5f, 0.0f}, {0, 4}, {74, 74});
    item->icon->node().GetComponent<engine::UiRect>()->pivot = {0.5f, 0.0f};
    item->descTF = Caption(n, "Desc", "", 20, kWhite, {0.5f, 1.0f}, {0, -22}, {148, 24});
    item->descTF->node().Parent()->GetComponent<engine::UiRect>()->pivot = {0.5f, 1.0f};
    // The bonus line takes 4 to 22 above the card's lower edge, and the description sits right on
    // top of it, starting at 22.
    item->bonusTF = Caption(n, "Bonus", "", 15, kAccent, {0.5f, 1.0f}, {0, -4}, {148, 18});
    item->bonusTF->node().Parent()->GetComponent<engine::UiRect>()->pivot = {0.5f, 1.0f};

    item->lockedContainer = UiFactory::FullScreen(n, "Locked");
    // The shade covers the icon and the texts, but at 0.4 alpha they can still be made out on a
    // locked card.
    engine::Image* shade = UiFactory::Box(item->lockedContainer, {0.02f, 0.02f, 0.05f, 0.4f});
    shade->raycastTarget = false;
    Picture(item->lockedContainer, "Lock", "Sprites/lock", {1.0f, 0.0f}, {-24, 22}, {34, 34});
    item->unlockedContainer = UiFactory::FullScreen(n, "Unlocked");

    Node* fresh = UiFactory::Panel(n, "UnlockedCaption", {0.5f, 0.42f}, {}, {150, 40});
    UiFactory::Box(fresh, kGo)->raycastTarget = false;
    // The caption sits on the badge itself, so showing the caption shows the badge.
    item->unlockedTF = fresh->AddComponent<engine::Label>();
    item->unlockedTF->text = "UNLOCKED!";
    item->unlockedTF->fontSize = 22;
    item->unlockedTF->color = kWhite;

    Node* hit = UiFactory::FullScreen(n, engine::ButtonNameForField("button"));
    item->button = hit->AddComponent<engine::Button>();
    // The bump is on the card's root, so all its layers scale together. It has to exist before the
    // repeating effect, which is handed a pointer to it.
    item->bump = n->AddComponent<TweenedBump>();
    item->bump->bumpedScale = {1.12f, 1.12f, 1.0f};
    item->bump->time = 0.18f;
    auto multiple = std::make_unique<MultipleBumpEffect>();
    multiple->bump = item->bump;
    multiple->bumpsCount = 3;
    multiple->delay = 0.3f;
    item->multipleBumpEffect = static_cast<MultipleBumpEffect*>(n->AddComponent(std::move(multiple)));
    return static_cast<SkinItemController*>(n->AddComponent(std::move(item)));
}

// Places the next card by counting the children present, so the container must hold nothing but
// cards. The fifth card has index 4, so column 1 and row 1, and its centre is at 78 + 168 = 246
// and 61 + 132 = 193.
SkinItemController* RegularItem(Node& container) {
    int index = static_cast<int>(container.Children().size());
    int col = index % kColumns, row = index / kColumns;
    Vec2 center{kItemSize.x * 0.5f + col * (kItemSize.x + kItemGap.x), kItemSize.y * 0.5f + row * (kItemSize.y + kItemGap.y)};
    return MakeSkinItem(container, {0, 0}, center);
}

// Rows are stacked in the same way, by counting children, at steps of 126 + 10 = 136: the third
// one starts at 272. Four rows take 4 * 126 + 3 * 10 = 534, the height of the container.
PremiumSkinItem* PremiumRow(Node& container) {
    int index = static_cast<int>(container.Children().size());
    constexpr Vec2 size{500, 126};
    Node* n = UiFactory::Panel(&container, "PremiumSkinItem", {0.5f, 0.0f}, {0, index * (size.y + 10)}, size);
    n->GetComponent<engine::UiRect>()->pivot = {0.5f, 0.0f};
    UiFactory::Box(n, {0.12f, 0.13f, 0.2f, 1})->raycastTarget = false;
    auto row = std::make_unique<PremiumSkinItem>();
    // The centre at 78 + 4 = 82 leaves 4 free on the left, and the 122 high card leaves 2 above
    // and below in the row.
    row->skinItem = MakeSkinItem(*n, {0.0f, 0.5f}, {kItemSize.x * 0.5f + 4, 0});

    auto* watch = UiFactory::MakeButton(n, engine::ButtonNameForField("button"), "", {1.0f, 0.5f}, {-14, 0}, {300, 88},
                                        kVideo);
    watch->node().GetComponent<engine::UiRect>()->pivot = {1.0f, 0.5f};
    row->button = watch;
    row->counterTF = Caption(&watch->node(), "Counter", "WATCH 0/1", 30, kWhite, {0.5f, 0.0f}, {0, 10}, {290, 40});
    row->counterTF->node().Parent()->GetComponent<engine::UiRect>()->pivot = {0.5f, 0.0f};
    row->unlockNowTF = Caption(&watch->node(), "UnlockNow", "VIDEO READY", 17, kAccent, {0.5f, 1.0f}, {0, -10},
                               {290, 24});
    row->unlockNowTF->node().Parent()->GetComponent<engine::UiRect>()->pivot = {0.5f, 1.0f};
    // This label has the same place and size as the one before it, so the two would be printed
    // over each other if both were shown.
    row->loadingAdTF = Caption(&watch->node(), "LoadingAd", "LOADING VIDEO...", 17, kDim, {0.5f, 1.0f}, {0, -10},
                               {290, 24});
    row->loadingAdTF->node().Parent()->GetComponent<engine::UiRect>()->pivot = {0.5f, 1.0f};
    // Only the counter's panel bumps; the button around it keeps its size.
    row->counterBumpEffect = row->counterTF->node().Parent()->AddComponent<TweenedBump>();
    // The centre at -164 is that of the watch button: 14 from the edge plus half of 300. The label
    // belongs to the row and not to the button, so it can stay when the button is hidden.
    row->unlockedTF = Caption(n, "UnlockedCaption", "UNLOCKED", 30, kGo, {1.0f, 0.5f}, {-164, 0}, {300, 50});
    row->unlockedTF->node().Parent()->GetComponent<engine::UiRect>()->pivot = {0.5f, 0.5f};
    return static_cast<PremiumSkinItem*>(n->AddComponent(std::move(row)));
}

// The top at 530 leaves 12 below the card grid, which is 518 high, and the button ends at 614,
// inside the 620 high panel.
UnlockRandomSkinButton* BuildUnlockButton(Node* panel) {
    auto* b = UiFactory::MakeButton(panel, engine::ButtonNameForField("unlockButton"), "", {0.5f, 0.0f},
                                    {0, 530}, {360, 84}, kGo);
    b->node().GetComponent<engine::UiRect>()->pivot = {0.5f, 0.0f};
    auto unlock = std::make_unique<UnlockRandomSkinButton>();
    unlock->button = b;
    unlock->buttonTF = Caption(&b->node(), "Caption", "RANDOM SKIN", 26, kWhite, {0.5f, 0.0f}, {0, 8}, {340, 34});
    unlock->buttonTF->node().Parent()->GetComponent<engine::UiRect>()->pivot = {0.5f, 0.0f};
    // The counter's node holds the gem icon too: "ALL UNLOCKED" hides both.
    Node* counter = UiFactory::Panel(&b->node(), "GemCounter", {0.5f, 1.0f}, {0, -8}, {200, 34});
    counter->GetComponent<engine::UiRect>()->pivot = {0.5f, 1.0f};
    unlock->gemCounterTF = counter->AddComponent<engine::Label>();
    unlock->gemCounterTF->text = "0/0";
    unlock->gemCounterTF->fontSize = 26;
    unlock->gemCounterTF->color = kWhite;
    Picture(counter, "Gem", "Sprites/gem", {0.0f, 0.5f}, {-8, 0}, {30, 30});
    // The component goes onto the button's own node, so it is switched on and off together with
    // the button.
    return static_cast<UnlockRandomSkinButton*>(b->node().AddComponent(std::move(unlock)));
}

// The open tab's face, drawn by its panel over the tab's button: it shows only while the panel
// does, and a button that cannot be pressed (the open tab's) would read as switched off.
void TabMarker(Node* panel, const char* caption, float x, Color face) {
    // The offset is 112 - 178 = -66, so the marker lies above its own panel, level with the tab
    // buttons. Both constants are measured from the top of the screen, and moving either one moves
    // the marker along.
    Node* n = UiFactory::Panel(panel, "OpenTab", {0.0f, 0.0f}, {x, kTabsTop - kContentTop}, kTabSize);
    n->GetComponent<engine::UiRect>()->pivot = {0.0f, 0.0f};
    UiFactory::Box(n, face)->raycastTarget = false;
    Caption(n, "Caption", caption, kTabSize.y * 0.42f, kWhite, {0.5f, 0.5f}, {}, kTabSize);
}

}  // namespace

// Builds the shop under `screen` and connects its clicks; filling the two lists is left to their
// own components. Both panels have the same place and size, and the tab group switches between
// them.
void BuildSkinShop(Node* screen) {
    // The tab buttons first: the open tab's face, drawn by its panel, lies over them.
    Node* tabsNode = UiFactory::Panel(screen, "TabButtons", {0.5f, 0.0f}, {0, kTabsTop}, {kTabsWidth, kTabSize.y});
    tabsNode->GetComponent<engine::UiRect>()->pivot = {0.5f, 0.0f};
    auto* regularTab = UiFactory::MakeButton(tabsNode, "RegularTabButton", "REGULAR", {0.0f, 0.5f}, {}, kTabSize, kTabFace);
    regularTab->node().GetComponent<engine::UiRect>()->pivot = {0.0f, 0.5f};
    auto* premiumTab = UiFactory::MakeButton(tabsNode, "PremiumTabButton", "PREMIUM", {1.0f, 0.5f}, {}, kTabSize, kTabFace);
    premiumTab->node().GetComponent<engine::UiRect>()->pivot = {1.0f, 0.5f};
    Node* regularPanel = UiFactory::Panel(screen, "RegularSkins", {0.5f, 0.0f}, {0, kContentTop}, {kPanelWidth, 620});
    regularPanel->GetComponent<engine::UiRect>()->pivot = {0.5f, 0.0f};
    auto regular = std::make_unique<RegularSkinItemList>();
    // Room for three columns and four rows: 492 by 518.
    Vec2 grid{kColumns * kItemSize.x + (kColumns - 1) * kItemGap.x, 4 * kItemSize.y + 3 * kItemGap.y};
    regular->skinContainer = UiFactory::Panel(regularPanel, "SkinContainer", {0.5f, 0.0f}, {}, grid);
    regular->skinContainer->GetComponent<engine::UiRect>()->pivot = {0.5f, 0.0f};
    // A plain function, taken as the template: called with the container, it adds one card there
    // and returns its controller.
    regular->skinItemTemplate = RegularItem;
    regular->unlockButton = BuildUnlockButton(regularPanel);
    regular->randomSkinSelectionEffect = regularPanel->AddComponent<RandomSkinSelectionEffect>();
    // The tab row is narrower than the panel and centred over it, so it starts (500 - 440) / 2 =
    // 30 in from the panel's left edge.
    float tabsLeft = (kPanelWidth - kTabsWidth) * 0.5f;
    TabMarker(regularPanel, "REGULAR", tabsLeft, kAccent);
    auto* regularList = static_cast<RegularSkinItemList*>(regularPanel->AddComponent(std::move(regular)));
    // The button was made by BuildUnlockButton, but its press is handled by the list, so the click
    // can be connected only once the list is on its node.
    regularList->unlockButton->button->Click.Subscribe(regularList, "HandleUnlockButtonClicked",
                                                       [regularList] { regularList->HandleUnlockButtonClicked(); });

    Node* premiumPanel = UiFactory::Panel(screen, "PremiumSkins", {0.5f, 0.0f}, {0, kContentTop}, {kPanelWidth, 620});
    premiumPanel->GetComponent<engine::UiRect>()->pivot = {0.5f, 0.0f};
    auto premium = std::make_unique<PremiumSkinItemList>();
    premium->skinContainer = UiFactory::Panel(premiumPanel, "SkinContainer", {0.5f, 0.0f}, {}, {500, 534});
    premium->skinContainer->GetComponent<engine::UiRect>()->pivot = {0.5f, 0.0f};
    premium->premiumSkinItemTemplate = PremiumRow;
    // The premium tab is at the right end of the row: 30 + 440 - 214 = 256 from the panel's left
    // edge.
    TabMarker(premiumPanel, "PREMIUM", tabsLeft + kTabsWidth - kTabSize.x, kVideo);
    auto* premiumList = static_cast<PremiumSkinItemList*>(premiumPanel->AddComponent(std::move(premium)));

    // After the panels, so they have woken before the group closes the one not shown.
    auto tabs = std::make_unique<SkinTabGroup>();
    tabs->DefaultTab = "Regular";
    // The names are the keys for opening a tab. They have to match DefaultTab above and the texts
    // passed to OpenTab below.
    tabs->tabs = {{"Regular", regularTab, regularList}, {"Premium", premiumTab, premiumList}};
    // The group has a node of its own beside the panels, so closing a panel does not switch the
    // group off.
    auto* group = static_cast<SkinTabGroup*>(UiFactory::FullScreen(screen, "SkinTabs")->AddComponent(std::move(tabs)));
    regularTab->Click.Subscribe(group, "OpenTab", [group] { group->OpenTab("Regular"); });
    premiumTab->Click.Subscribe(group, "OpenTab", [group] { group->OpenTab("Premium"); });
}

// The caller supplies the node name and connects the click; this function makes the look and the
// component that keeps it up to date. The returned button is owned by its node.
engine::Button* BuildUpgradeButton(Node* menuRoot, const char* name) {
    auto* b = UiFactory::MakeButton(menuRoot, name, "", {0.5f, 0.86f}, {}, {340, 96}, kCard);
    Node* n = &b->node();
    // The pulse goes first: its own start would otherwise stop what the button asks of it.
    auto* pulse = n->AddComponent<TweenedBumpLooped>();
    pulse->speed = 0.12f;
    pulse->maxScale = {1.06f, 1.06f, 1.0f};
    auto upgrade = std::make_unique<UpgradeButton>();
    upgrade->buttonBumpEffect = pulse;
    // The picture ends at 10 + 78 = 88, and the title and the bar both start at 100. They are 226
    // wide, so they end at 326 of 340.
    upgrade->currentSkinImage = Picture(n, "CurrentSkin", "", {0.0f, 0.5f}, {10, 0}, {78, 78});
    upgrade->currentSkinImage->node().GetComponent<engine::UiRect>()->pivot = {0.0f, 0.5f};
    engine::Label* title = Caption(n, "Title", "SKINS", 26, kWhite, {0.0f, 0.0f}, {100, 10}, {226, 32});
    title->align = engine::TextAlign::Left;
    title->node().Parent()->GetComponent<engine::UiRect>()->pivot = {0.0f, 0.0f};
    Node* track = UiFactory::Panel(n, "ProgressBar", {0.0f, 1.0f}, {100, -14}, {226, 30});
    track->GetComponent<engine::UiRect>()->pivot = {0.0f, 1.0f};
    UiFactory::Box(track, kTrack)->raycastTarget = false;
    Node* fill = UiFactory::Panel(track, "Fill", {0.0f, 0.5f}, {}, {226, 30});
    // The pivot on the left edge makes the fill shrink towards the left when its x scale changes:
    // at 0.5 it covers the left 113 of 226. With a centred pivot it would shrink from both ends.
    fill->GetComponent<engine::UiRect>()->pivot = {0.0f, 0.5f};
    upgrade->progressBarImg = UiFactory::Box(fill, kAccent);
    upgrade->progressBarImg->raycastTarget = false;
    // The counter hangs on the track and not on the fill, so the fill's scale does not squeeze the
    // text. It is added after the fill so that it is drawn over it.
    upgrade->gemCounterTF = Caption(track, "GemCounter", "0", 20, kWhite, {0.5f, 0.5f}, {}, {226, 30});
    n->AddComponent(std::move(upgrade));
    return b;
}

}  // namespace Vantor
