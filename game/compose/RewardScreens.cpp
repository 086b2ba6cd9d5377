/*
 * Builds the node trees for the key counter, the chest room, the win, revive and end screens and
 * the tutorial. A builder makes its nodes under the given parent, fills a controller's fields with
 * pointers to the nodes, labels and buttons as they appear, and only then moves the controller
 * onto its node. From then on the node owns it, and the returned plain pointer serves for wiring.
 * No clicks are subscribed here; the controllers receive the buttons instead. The chest room has
 * to be built before the win screen, which takes a pointer to it.
 */
#include "game/compose/RewardScreens.h"

#include <memory>
#include <string>

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiNames.h"
#include "game/compose/UiKit.h"
#include "game/effects/ITweenCgAlpha.h"
#include "game/effects/TweenedBump.h"
#include "game/effects/TweenedBumpLooped.h"
#include "game/effects/TweenedObjectActivator.h"
#include "game/run/Tutorial.h"
#include "game/screens/ChestController.h"
#include "game/screens/EndGameScreen.h"
#include "game/screens/KeysPanelController.h"
#include "game/screens/PrizeSlotController.h"
#include "game/screens/RestartController.h"
#include "game/screens/UiButton.h"
#include "game/screens/WinScreen.h"

namespace Vantor {

using engine::Color;
using engine::Node;
using engine::Vec2;
using namespace UiKit;

namespace {

// Fully transparent, yet still an image: it gives a chest slot a surface to press, and the win and
// end screens a backdrop that starts invisible and can be darkened later.
const Color kClear{0, 0, 0, 0};
const Color kSlot{0.2f, 0.23f, 0.32f, 1};

// A row: a node with a rectangle and nothing drawn, so its children place themselves in it.
Node* Row(Node* parent, const std::string& name, float y, Vec2 size) {
    // The row is always centred across the parent; y is a fraction of the parent's height counted
    // from the top, so 0.1 lies near the top and 0.84 near the bottom.
    return UiFactory::Panel(parent, name, {0.5f, y}, {}, size);
}

// A square picture for decoration only. It takes no raycasts, so an icon never catches a press
// meant for a button.
engine::Image* Icon(Node* parent, const std::string& name, const std::string& sprite, Vec2 anchor, float size,
                    Color tint = kWhite) {
    engine::Image* img = UiFactory::Box(UiFactory::Panel(parent, name, anchor, {}, {size, size}), tint);
    img->sprite = sprite;
    img->raycastTarget = false;
    return img;
}

// Key icons in a centred line, in order.
std::vector<Node*> KeyIcons(Node* row, int count, float size) {
    std::vector<Node*> icons;
    for (int i = 0; i < count; ++i) {
        // Centres the line on the row whatever the count: three icons of size 48 get x offsets of
        // -62.4, 0 and 62.4. The step of 1.3 sizes leaves a gap of 0.3 sizes between icons. The
        // row does not stretch to fit, so its width must cover the line: three icons of 64 span
        // 230.4 of the chest room's 240.
        Node* n = UiFactory::Panel(row, "Key" + std::to_string(i), {0.5f, 0.5f},
                                   {(i - (count - 1) * 0.5f) * size * 1.3f, 0}, {size, size});
        engine::Image* img = UiFactory::Box(n, kAccent);
        img->sprite = "Sprites/key";
        img->raycastTarget = false;
        icons.push_back(n);
    }
    return icons;
}

// Moves the component onto the node and gives it back under its own type. The cast is sound
// because the object is the very T passed in. The caller's unique_ptr is empty afterwards, so only
// the returned pointer may be used.
template <class T>
T* Attach(Node* node, std::unique_ptr<T> component) {
    return static_cast<T*>(node->AddComponent(std::move(component)));
}

}  // namespace

KeysPanelController* BuildKeysPanel(Node* parent) {
    // Just below the HUD bar, at the left.
    Node* keys = UiFactory::Panel(parent, "KeysPanel", {0, 0}, {12, UiFactory::kHudBarPx + 8}, {180, 64});
    // The panel only shows the keys held. Neither the group nor its box takes input, so presses
    // near the top left still reach what lies below.
    keys->AddComponent<engine::CanvasGroup>()->interactable = false;
    UiFactory::Box(keys, kPanel)->raycastTarget = false;
    auto panel = std::make_unique<KeysPanelController>();
    // The order of the icons matters: entry i of the list is the node named "Key" plus i, counted
    // from the left.
    panel->keys = KeyIcons(keys, 3, 48);
    panel->cgTween = keys->AddComponent<ITweenCgAlpha>();
    return Attach(keys, std::move(panel));
}

namespace {

// Closed slots show a chest; an opened one shows its gems. The button is a clear layer over
// the slot named after it, so a script presses a slot by that name and a locked slot's
// prize is not drawn greyed out.
PrizeSlotController* PrizeSlot(Node* room, int index, Vec2 offset) {
    // The tap layer comes after both containers so that it lies over them, whichever is showing.
    // Neither container is hidden here; choosing between closed and open is left to the slot's
    // component.
    Node* slotNode = UiFactory::Panel(room, "Slot" + std::to_string(index), {0.5f, 0.5f}, offset, {150, 170});
    UiFactory::Box(slotNode, kSlot)->raycastTarget = false;
    auto slot = std::make_unique<PrizeSlotController>();
    slot->closedContainer = UiFactory::FullScreen(slotNode, "Closed");
    Icon(slot->closedContainer, "Chest", "Sprites/chest", {0.5f, 0.5f}, 112);
    slot->openContainer = UiFactory::FullScreen(slotNode, "Open");
    Icon(slot->openContainer, "Gem", "Sprites/gem", {0.5f, 0.32f}, 72, kGem);
    slot->prizeTF = UiFactory::Text(UiFactory::Panel(slot->openContainer, "Prize", {0.5f, 0.82f}, {}, {140, 48}),
                                    "Text", "0", 40, kAccent);
    Node* tap = UiFactory::FullScreen(slotNode, "PrizeSlot" + std::to_string(index));
    UiFactory::Box(tap, kClear);
    slot->button = tap->AddComponent<engine::Button>();
    auto noBump = std::make_unique<UiButton>();  // the slot pulses instead
    noBump->dontBump = true;
    tap->AddComponent(std::move(noBump));
    auto pulse = std::make_unique<TweenedBumpLooped>();
    pulse->playOnAwake = true;
    // Small enough that pulsing neighbours do not touch: at this scale a slot 150 wide grows to
    // 159 in columns 166 apart, and its height of 170 grows to 180.2 in rows 188 apart. Check both
    // when changing the slot size or the grid.
    pulse->maxScale = {1.06f, 1.06f, 1.0f};
    // The pulse goes on the slot's node, not on the tap layer, so chest, prize and press area
    // swell together.
    slot->bumpEffect = Attach(slotNode, std::move(pulse));
    return Attach(slotNode, std::move(slot));
}

}  // namespace

ChestController* BuildChestRoom(Node* parent) {
    Node* room = ScreenRoot(parent, "ChestRoom");
    Backdrop(room, {0.04f, 0.05f, 0.09f, 0.96f});
    auto chest = std::make_unique<ChestController>();
    UiFactory::Text(Row(room, "Title", 0.1f, {480, 70}), "Text", "OPEN THE CHESTS", 46, kAccent);
    Plain(UiFactory::Text(Row(room, "Hint", 0.16f, {480, 36}), "Text", "Each key opens one chest", 24, kSoft));
    chest->keys = KeyIcons(Row(room, "KeysRow", 0.24f, {240, 72}), 3, 64);
    // Two rows of three: i % 3 picks the column and i < 3 the row, so slot 0 sits at (-166, -70)
    // and slot 4 at (0, 118). The slots stay as children of the room; the controller is given no
    // list of them here.
    for (int i = 0; i < 6; ++i) PrizeSlot(room, i, {(i % 3 - 1) * 166.0f, i < 3 ? -70.0f : 118.0f});
    auto* close = UiFactory::MakeButton(room, engine::ButtonNameForField("closeButton"), "COLLECT", {0.5f, 0.84f}, {},
                                        {320, 100}, kGo);
    chest->closeButton = &close->node();
    chest->cgTween = room->AddComponent<ITweenCgAlpha>();
    return Attach(room, std::move(chest));
}

// The chest pointer is stored without ownership, so the chest room must live at least as long as
// this screen. BuildGameDisplay ensures that by putting both under the same root.
WinScreen* BuildWinScreen(Node* parent, ChestController* chest) {
    Node* win = ScreenRoot(parent, "WinScreen");
    auto screen = std::make_unique<WinScreen>();
    screen->bgImage = Backdrop(win, kClear);  // the opening darkens it
    screen->chestController = chest;

    screen->LevelGo = Row(win, "LevelGo", 0.13f, {480, 80});
    screen->levelTF = UiFactory::Text(screen->LevelGo, "Text", "LEVEL", 60, kAccent);
    screen->CompletedGo = Row(win, "CompletedGo", 0.2f, {480, 56});
    UiFactory::Text(screen->CompletedGo, "Text", "COMPLETED!", 40, kWhite);

    screen->collectionGo = Row(win, "CollectionGo", 0.3f, {420, 100});
    // Both lines start empty because their text depends on the level just played. Offsets of -22
    // and 22 put the two 40 px labels 44 px apart.
    screen->hostagesSavedTF =
        Plain(UiFactory::Text(UiFactory::Panel(screen->collectionGo, "Hostages", {0.5f, 0.5f}, {0, -22}, {400, 40}), "Text",
                              "", 28, kWhite));
    screen->keysCollectedTF =
        Plain(UiFactory::Text(UiFactory::Panel(screen->collectionGo, "Keys", {0.5f, 0.5f}, {0, 22}, {400, 40}), "Text", "",
                              28, kWhite));

    screen->GemsGo = Row(win, "GemsGo", 0.42f, {400, 100});
    Icon(screen->GemsGo, "GemIcon", "Sprites/gem", {0.22f, 0.5f}, 80, kGem);
    Node* amount = UiFactory::Panel(screen->GemsGo, "Amount", {0.62f, 0.5f}, {}, {240, 96});
    // The bump sits on the number's own panel, so only the amount swells and the gem icon beside
    // it stays still.
    amount->AddComponent<TweenedBump>()->bumpedScale = {1.25f, 1.25f, 1.0f};
    screen->gemsValueTF = UiFactory::Text(amount, "Text", "0", 76, kWhite);

    screen->keysGo = Row(win, "KeysGo", 0.52f, {240, 72});
    screen->keyItems = KeyIcons(screen->keysGo, 3, 60);

    // The video offer is the big button; plain Collect sits below it, the replay offer last.
    screen->buttonsContainerGo = UiFactory::FullScreen(win, "ButtonsContainerGo");
    // The three buttons hang from the middle of the screen. With offsets 120, 240 and 352 and
    // heights 110, 92 and 84 they cover 65 to 175, 194 to 286 and 310 to 394, so a taller button
    // needs the ones below moved. The factory caption is empty here because the text shares the
    // button with an icon.
    screen->doubleCollectButton = UiFactory::MakeButton(screen->buttonsContainerGo,
                                                        engine::ButtonNameForField("doubleCollectButton"), "",
                                                        {0.5f, 0.5f}, {0, 120}, {380, 110}, kAccent);
    screen->doubleCollectButton->node().AddComponent<TweenedObjectActivator>();
    // It plays a video: the video icon says so before the press, beside the caption.
    Node* offer = &screen->doubleCollectButton->node();
    engine::Image* videoIcon = UiFactory::Box(UiFactory::Panel(offer, "VideoIcon", {0, 0.5f}, {18, 0}, {64, 64}), kWhite);
    videoIcon->sprite = "Sprites/video";
    videoIcon->raycastTarget = false;
    // The caption gets its own box beside the icon: margins of 18 and 14 with widths of 64 and 270
    // use 366 of the button's 380 px.
    screen->doubleCollectButtonTF =
        UiFactory::Text(UiFactory::Panel(offer, "CaptionBox", {1, 0.5f}, {-14, 0}, {270, 100}), "Caption", "COLLECT 3x",
                        44, kWhite);
    screen->collectButton = UiFactory::MakeButton(screen->buttonsContainerGo,
                                                  engine::ButtonNameForField("collectButton"), "COLLECT",
                                                  {0.5f, 0.5f}, {0, 240}, {300, 92}, kGo);
    // The replay offer is a plain node with the button inside it. The screen gets both: the node,
    // which carries the activator, to show or hide the offer, and the button for the press.
    screen->replayBtn = UiFactory::Panel(screen->buttonsContainerGo, "ReplayBtn", {0.5f, 0.5f}, {0, 352}, {300, 84});
    screen->replayBtn->AddComponent<TweenedObjectActivator>();
    screen->replayButton = UiFactory::MakeButton(screen->replayBtn, engine::ButtonNameForField("replayButton"),
                                                 "REPLAY LEVEL", {0.5f, 0.5f}, {}, {300, 84}, kPanel);
    return Attach(win, std::move(screen));
}

RestartController* BuildRevivePanel(Node* parent) {
    Node* panel = ScreenRoot(parent, "RestartPanel");
    Backdrop(panel, {0, 0, 0, 0.72f});
    panel->AddComponent<TweenedObjectActivator>();
    auto restart = std::make_unique<RestartController>();
    UiFactory::Text(Row(panel, "Title", 0.27f, {480, 80}), "Text", "CONTINUE?", 60, kWhite);
    Plain(UiFactory::Text(Row(panel, "Hint", 0.34f, {480, 40}), "Text", "Watch a video to get back up", 26, kSoft));
    // Despite the field's name this is a node; its box is a component on that same node. The two
    // bars match in size and sit at 0.41 and 0.59, evenly above and below the revive button at
    // 0.5.
    restart->topTimerImage = Row(panel, "TopTimer", 0.41f, {420, 16});
    UiFactory::Box(restart->topTimerImage, kAccent)->raycastTarget = false;
    restart->continueButton = UiFactory::MakeButton(panel, engine::ButtonNameForField("continueButton"), "REVIVE",
                                                    {0.5f, 0.5f}, {}, {360, 112}, kGo);
    restart->bottomTimerImage = Row(panel, "BottomTimer", 0.59f, {420, 16});
    UiFactory::Box(restart->bottomTimerImage, kAccent)->raycastTarget = false;
    auto* noThanks = UiFactory::MakeButton(panel, engine::ButtonNameForField("noThanksButton"), "No, thanks",
                                           {0.5f, 0.71f}, {}, {280, 84}, kMuted);
    // A second activator besides the one on the panel, so this button can appear apart from the
    // rest of the offer.
    noThanks->node().AddComponent<TweenedObjectActivator>();
    restart->noThanksButton = noThanks;
    return Attach(panel, std::move(restart));
}

EndGameScreen* BuildEndGame(Node* parent) {
    Node* root = ScreenRoot(parent, "EndGameScreen");
    // Closed from the start: everything below, the controller included, is added under an inactive
    // root.
    root->SetActive(false);
    auto end = std::make_unique<EndGameScreen>();
    end->bgImage = Backdrop(root, kClear);  // the opening fades it to black
    end->finishedGo = Row(root, "FinishedGo", 0.3f, {480, 80});
    UiFactory::Text(end->finishedGo, "Text", "ALL LEVELS DONE", 50, kAccent);
    end->textGo = Row(root, "TextGo", 0.41f, {480, 80});
    Plain(UiFactory::Text(UiFactory::Panel(end->textGo, "Line1", {0.5f, 0.5f}, {0, -22}, {470, 38}), "Text",
                          "Every floor is clear.", 28, kWhite));
    Plain(UiFactory::Text(UiFactory::Panel(end->textGo, "Line2", {0.5f, 0.5f}, {0, 22}, {470, 38}), "Text",
                          "Start over, one rank higher.", 28, kSoft));
    auto* button = UiFactory::MakeButton(root, engine::ButtonNameForField("buttonGo"), "PLAY AGAIN", {0.5f, 0.62f}, {},
                                         {380, 112}, kGo);
    end->buttonGo = &button->node();
    return Attach(root, std::move(end));
}

// The parts live in three places: the hand is a root in the world, the tip belongs to the game's
// UI, and the component has a root of its own. Hiding the hand or the tip therefore leaves the
// component's node active. The hand is made bare, with nothing drawn on it here.
Tutorial* BuildTutorial(engine::Scene& scene, Node* gameUi) {
    Node* hand = scene.CreateRoot("TutorialHand");
    auto tutorial = std::make_unique<Tutorial>();
    tutorial->handGo = hand;
    // Along the bottom, under the Vantor's start, where it covers the least of the level.
    Node* tip = UiFactory::Panel(gameUi, "TutorialTip", {0.5f, 1}, {0, -20}, {520, 52});
    UiFactory::Box(tip, {0.03f, 0.04f, 0.07f, 0.85f})->raycastTarget = false;
    tutorial->tipTF = Plain(UiFactory::Text(tip, "Text", "", 22, kWhite));
    tutorial->tipGo = tip;
    return Attach(scene.CreateRoot("Tutorial"), std::move(tutorial));
}

}  // namespace Vantor
