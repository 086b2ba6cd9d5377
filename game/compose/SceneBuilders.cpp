/*
 * Builds the consent, boot and game scenes in code and loads levels by name; RegisterScenes hands
 * these functions to the world. The boot scene makes the services for the whole run and skips
 * those that already exist. The game scene makes the camera first, then the screens on one canvas,
 * then the controllers that are given pointers to both. Throughout, a component is filled while a
 * unique_ptr holds it, moved onto its node, and reached afterwards through the plain pointer that
 * AddComponent returns, which the click handlers capture.
 */
#include "game/compose/SceneBuilders.h"
#include "game/compose/QuestPanelBuilder.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetError.h"
#include "engine/assets/NodeBuilder.h"
#include "engine/tiled/SceneSource.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiNames.h"
#include "engine/ui/UiRect.h"
#include "game/stage/EffectManager.h"
#include "game/effects/TweenedBump.h"
#include "game/model/AudioManager.h"
#include "game/run/BackKey.h"
#include "game/run/BootController.h"
#include "game/run/ConsentController.h"
#include "engine/physics/Collider.h"
#include "game/stage/DynamicCameraLimit.h"
#include "game/stage/FollowCamera.h"
#include "game/run/GameEnterScene.h"
#include "game/run/LinkNotice.h"
#include "game/run/SaveNotice.h"
#include "game/model/Player.h"
#include "game/model/Scenes.h"
#include "game/model/VantorEvents.h"
#include "game/progression/QuestManager.h"
#include "game/run/VantorGame.h"
#include "game/compose/SkinShopBuilder.h"
#include "game/screens/EndGameScreen.h"
#include "game/screens/KeysPanelController.h"
#include "game/screens/MainMenuUi.h"
#include "game/screens/RestartController.h"
#include "game/screens/UiFactory.h"
#include "game/screens/VantorUi.h"
#include "game/screens/WinScreen.h"
#include "game/compose/RewardScreens.h"
#include "game/compose/UiKit.h"
#include "game/services/AdManager.h"
#include "game/services/AnTracker.h"
#include "game/services/Facebook.h"
#include "game/services/IronSourceAd.h"
#include "game/services/ServiceSettings.h"
#include "game/screens/WatchAdButton.h"

namespace Vantor {

using engine::Color;
using engine::Node;
using engine::Scene;
using engine::Vec2;

namespace {

using namespace UiKit;
// Shared by the two failure messages, for saves and for links; the hostage notice mixes its own
// red.
const Color kNotice{0.55f, 0.16f, 0.14f, 0.95f};
const Color kHudBar{0.035f, 0.04f, 0.065f, 0.96f};
const Color kHudEdge{0.2f, 0.23f, 0.32f, 1};

// The root of a scene's UI. Its rectangle stretches, so the fractional anchors of the panels below
// refer to the whole screen. The layer and the rectangle are set before the node joins the scene.
Node* Canvas(Scene& scene, const std::string& name) {
    auto n = std::make_unique<Node>(name);
    n->layer = engine::Layers::UI;
    n->AddComponent<engine::UiRect>()->stretch = true;
    return scene.AddRoot(std::move(n));
}

// Said just above the banner while saves fail (a full disk), gone once one works again.
void BuildSaveNotice(Node* canvas) {
    // The component goes on the canvas and only points at this panel, so hiding the message does
    // not switch off the component that has to bring it back. Both the consent and the game canvas
    // get one.
    Node* panel = UiFactory::Panel(canvas, "SaveFailed", {0.5f, 0.897f}, {}, {470, 42});
    UiFactory::Box(panel, kNotice)->raycastTarget = false;
    auto notice = std::make_unique<SaveNotice>();
    notice->message = panel;
    notice->text = Plain(UiFactory::Text(panel, "Text", SaveNotice::kText, 20, kWhite));
    canvas->AddComponent(std::move(notice));
}

// The buttons are made first and subscribed last, because their handlers need the controller,
// which is filled with the screen's nodes and then moved onto a root of its own.
void BuildConsentScene(Scene& scene) {
    Node* canvas = Canvas(scene, "ConsentCanvas");
    Backdrop(canvas, kInk)->raycastTarget = false;
    Node* screen = ScreenRoot(canvas, "ConsentScreen");
    UiFactory::Text(UiFactory::Panel(screen, "Title", {0.5f, 0.2f}, {}, {480, 90}), "Text", "VANTOR", 72, kAccent);
    Plain(UiFactory::Text(UiFactory::Panel(screen, "Tagline", {0.5f, 0.27f}, {}, {480, 36}), "Text",
                          "Stay out of sight. Take them down.", 22, kSoft));
    Node* body = UiFactory::Panel(screen, "Body", {0.5f, 0.45f}, {}, {470, 130});
    UiFactory::Box(body, kPanel)->raycastTarget = false;
    // One sentence cut by hand into two labels; a change of wording has to place the break again.
    Plain(UiFactory::Text(UiFactory::Panel(body, "L1", {0.5f, 0.32f}, {}, {440, 40}), "Line1",
                          "Before you play, please read and", 22, kWhite));
    Plain(UiFactory::Text(UiFactory::Panel(body, "L2", {0.5f, 0.68f}, {}, {440, 40}), "Line2",
                          "agree to our terms and privacy policy.", 22, kWhite));
    // The handler's name is written twice, here for the button's name and again in the Click
    // subscription below. Keep both equal to the method's name, so that scripts and logs speak of
    // the same thing.
    auto* agree = UiFactory::MakeButton(screen, engine::ButtonNameForHandler("HandleAgree"), "I AGREE", {0.5f, 0.62f},
                                        {}, {320, 88}, kGo);
    auto* terms = UiFactory::MakeButton(screen, engine::ButtonNameForHandler("HandleTermsOfUseButton"), "Terms of Use",
                                        {0.5f, 0.745f}, {}, {300, 72}, kPanel);
    auto* privacy = UiFactory::MakeButton(screen, engine::ButtonNameForHandler("HandlePrivacyPolicyButton"),
                                          "Privacy Policy", {0.5f, 0.83f}, {}, {300, 72}, kPanel);
    // The caption is a label on a child of the button. If none is found the button simply keeps
    // its look.
    for (auto* link : {terms, privacy})
        if (auto* caption = link->node().GetComponentInChildren<engine::Label>()) caption->color = kLink;
    // Placed on the canvas and not inside the consent screen, so it can show while that screen is
    // hidden. The controller gets both nodes.
    Node* loading = UiFactory::Panel(canvas, "Loading", {0.5f, 0.5f}, {}, {300, 60});
    UiFactory::Text(loading, "Text", "LOADING...", 30, kSoft);

    // Said when a link could not be opened, over the bottom of the screen for a few seconds.
    Node* linkFailed = UiFactory::Panel(canvas, "LinkFailed", {0.5f, 0.93f}, {}, {470, 64});
    UiFactory::Box(linkFailed, kNotice)->raycastTarget = false;
    Plain(UiFactory::Text(linkFailed, "Text", "Could not open the link. Please try again later.", 20, kWhite));
    auto notice = std::make_unique<LinkNotice>();
    notice->message = linkFailed;
    canvas->AddComponent(std::move(notice));
    BuildSaveNotice(canvas);

    auto controller = std::make_unique<ConsentController>();
    controller->consentScreen = screen;
    controller->loading = loading;
    // The move empties the unique_ptr but leaves the object where it is, so c points at the same
    // controller, now owned by its node. The handlers below capture c for that reason.
    auto* c = static_cast<ConsentController*>(scene.CreateRoot("Consent")->AddComponent(std::move(controller)));
    agree->Click.Subscribe(c, "HandleAgree", [c] { c->HandleAgree(); });
    terms->Click.Subscribe(c, "HandleTermsOfUseButton", [c] { c->HandleTermsOfUseButton(); });
    privacy->Click.Subscribe(c, "HandlePrivacyPolicyButton", [c] { c->HandlePrivacyPolicyButton(); });
}

// Makes a service on its own root unless the caller found one already, so running the boot scene
// again adds no second copy. The caller passes the check because the test for an existing service
// differs from type to type.
template <class T>
void Persistent(Scene& scene, const std::string& name, bool exists) {
    if (!exists) scene.CreateRoot(name)->AddComponent<T>();
}

// The analytics fan-out with its sinks, and the ad facade over its back end, as the service
// settings give them.
void BuildAdsAndAnalytics(Scene& scene) {
    const ServiceSettings& settings = ServiceSettings::Instance();
    if (!AnTracker::Instance) {
        auto tracker = std::make_unique<AnTracker>();
        // One sink for each name in the settings, in their order. The list is complete before the
        // tracker joins the scene.
        for (const std::string& name : settings.trackers) tracker->trackers.push_back(ServiceSettings::MakeSink(name));
        scene.CreateRoot("AnTracker")->AddComponent(std::move(tracker));
    }
    // This one check covers both the facade and its back end: they are made together or not at
    // all.
    if (!AdManager::Instance) {
        auto backEnd = std::make_unique<IronSourceAd>();
        backEnd->ironSourceAppId = settings.ironSourceAppId;
        auto* ironSource = static_cast<IronSourceAd*>(scene.CreateRoot("IronSourceAd")->AddComponent(std::move(backEnd)));
        auto ads = std::make_unique<AdManager>();
        // Reads the instance made just above. With the two blocks swapped, the first boot would
        // store null here.
        ads->anTracker = AnTracker::Instance;
        ads->adImplementation = ironSource;
        ads->useBanner = settings.useBanner;
        scene.CreateRoot("AdManager")->AddComponent(std::move(ads));
    }
    // This service is looked up in the world instead of through an Instance pointer, but the rule
    // is the same: one for the whole run.
    if (!engine::World::Current().FindComponent<Facebook>()) scene.CreateRoot("Facebook")->AddComponent<Facebook>();
}

// The services that live for the whole run are made here, once.
void BuildBootScene(Scene& scene) {
    Persistent<VantorEvents>(scene, "VantorEvents", VantorEvents::Instance != nullptr);
    BuildAdsAndAnalytics(scene);
    Persistent<Player>(scene, "Player", Player::Instance != nullptr);
    Persistent<Quests::QuestManager>(scene, "QuestManager", Quests::QuestManager::Instance != nullptr);
    // Added last, so the services above are in place when the boot controller arrives. It has no
    // check for an earlier one, since a new controller is needed with each boot scene.
    scene.CreateRoot("Boot")->AddComponent<BootController>();
}

// The value label sits directly on the panel: hiding the label's parent hides the whole
// counter, caption and box included. `at` is the panel's top left corner in the HUD bar.
// Neighbouring counters stay farther apart than a bump swells them (TweenedBump: 1.1 and its
// overshoot), so a pulsing counter never covers the next one.
constexpr float kCounterHeight = 68;
// The value label is returned through the last parameter, so the caller can pass the address of
// its own field. The returned panel is for adding further marks, as the hostage counter does.
Node* CounterPanel(Node* parent, const std::string& name, Vec2 at, float width, const std::string& caption,
                   engine::Label** value) {
    Node* panel = UiFactory::Panel(parent, name, {0, 0}, at, {width, kCounterHeight});
    UiFactory::Box(panel, kPanel)->raycastTarget = false;
    UiFactory::Text(UiFactory::Panel(panel, "Caption", {0.5f, 0.0f}, {0, 4}, {width, 20}), "Text", caption, 15, kSoft);
    Node* valueNode = UiFactory::Panel(panel, "Value", {0.5f, 1.0f}, {0, -4}, {width, 42});
    // Made by hand because UiFactory::Text would put one more node between the label and the
    // panel. BuildGameDisplay relies on the short path: the parent of the label's node is the
    // counter it bumps.
    auto label = std::make_unique<engine::Label>();
    label->text = std::string(1, '0');
    label->fontSize = 30;
    label->color = kWhite;
    *value = static_cast<engine::Label*>(valueNode->AddComponent(std::move(label)));
    return panel;
}

// Along the bottom of the bar: the Vantor's hit points, filled from the left.
void BuildHealthBar(Node* root, VantorUi& ui) {
    Node* bar = UiFactory::Panel(root, "HealthBar", {0, 0}, {8, 80}, {524, 20});
    ui.healthBack = UiFactory::Box(bar, VantorUi::kHealthBack);
    ui.healthBack->raycastTarget = false;
    // The fill is 520 by 16 in a bar of 524 by 20, so the back shows as a 2 px frame around it. It
    // is built at full width; the display keeps both images to change them during play.
    ui.healthFill = UiFactory::Box(UiFactory::Panel(bar, "Fill", {0.5f, 0.5f}, {}, {520, 16}), VantorUi::kHealthFull);
    ui.healthFill->raycastTarget = false;
    Plain(UiFactory::Text(UiFactory::Panel(bar, "Caption", {0, 0.5f}, {6, 0}, {60, 20}), "Text", "HP", 15, kWhite,
                          engine::TextAlign::Left));
}

// Said over the level for a moment when a hostage is shot.
void BuildHostageLostNotice(Node* root, VantorUi& ui) {
    // Placed to clear the key panel, which starts 8 px below the bar and is 64 tall: it ends at
    // 72, this begins at 84. Moving or growing one means checking the other.
    Node* notice = UiFactory::Panel(root, "HostageLostNotice", {0.5f, 0}, {0, UiFactory::kHudBarPx + 84}, {320, 56});
    UiFactory::Box(notice, {0.55f, 0.1f, 0.1f, 0.92f})->raycastTarget = false;
    Plain(UiFactory::Text(notice, "Text", "HOSTAGE LOST", 30, kWhite));
    // Starts hidden; the display holds the node and shows it when needed.
    notice->SetActive(false);
    ui.hostageLostNotice = notice;
}

// Fills the display while it is still held by the unique_ptr, lets the helpers write into it by
// reference, and moves it onto the root at the end. Only then is there a lasting pointer for the
// restart handler.
VantorUi* BuildGameDisplay(Node* canvas) {
    Node* root = ScreenRoot(canvas, "GameUi");
    auto ui = std::make_unique<VantorUi>();
    // Every in-level control and counter lives in the bar, never over the level.
    Node* bar = UiFactory::Panel(root, "HudBar", {0.5f, 0}, {}, {540, UiFactory::kHudBarPx});
    UiFactory::Box(bar, kHudBar)->raycastTarget = false;
    UiFactory::Box(UiFactory::Panel(bar, "Edge", {0.5f, 1}, {}, {540, 2}), kHudEdge)->raycastTarget = false;
    // The counters cover 8 to 118, 132 to 220 and 234 to 352, leaving gaps of 14 px. A bump to 1.1
    // adds 11 px to the first and 11.8 to the last, less than a gap even if it all went to one
    // side.
    CounterPanel(root, "KillsPanel", {8, 6}, 110, "GUARDS", &ui->killedTF);
    CounterPanel(root, "LevelPanel", {132, 6}, 88, "LEVEL", &ui->levelTF);
    Node* hostages = CounterPanel(root, "HostagesPanel", {234, 6}, 118, "HOSTAGES", &ui->hostagesTF);
    // A lost hostage is marked on its counter, in red, beside the count.
    ui->hostagesLostTF = Plain(UiFactory::Text(UiFactory::Panel(hostages, "Lost", {1, 1}, {-2, -4}, {40, 26}), "Text",
                                               "", 18, VantorUi::kLostMark, engine::TextAlign::Right));
    // The parent of the value's node is the whole counter, so the box and caption swell with the
    // number. The level counter gets no bump.
    ui->killedBumpEffect = ui->killedTF->node().Parent()->AddComponent<TweenedBump>();
    ui->hostagesBumpEffect = ui->hostagesTF->node().Parent()->AddComponent<TweenedBump>();
    const Vec2 thumb{UiFactory::kThumbPx, UiFactory::kThumbPx};
    // The two buttons hang from the same corner 84 px apart, so UiFactory::kThumbPx has to stay
    // below 84 or they overlap.
    auto* pauseButton =
        UiFactory::MakeButton(root, engine::ButtonNameForHandler("HandlePause"), "II", {1, 0}, {-92, 4}, thumb, kMuted);
    auto* restartButton = UiFactory::MakeButton(root, engine::ButtonNameForHandler("HandleRestartLevel"), "↻",
                                                {1, 0}, {-8, 4}, thumb, kMuted);
    BuildHealthBar(root, *ui);
    BuildHostageLostNotice(root, *ui);

    ui->keysPanel = BuildKeysPanel(root);
    // Built before the win screen, which keeps a pointer to it. The display itself is given no
    // pointer to the chest room.
    ChestController* chest = BuildChestRoom(root);
    ui->winScreen = BuildWinScreen(root, chest);
    ui->restartController = BuildRevivePanel(root);

    auto* display = static_cast<VantorUi*>(root->AddComponent(std::move(ui)));
    restartButton->Click.Subscribe(display, "HandleRestartLevel", [display] { display->HandleRestartLevel(); });
    display->restartButton = restartButton;
    // Only stored, not subscribed: the pause belongs to the BackKey component, which
    // BuildGameScene makes later and connects to this button.
    display->pauseButton = pauseButton;
    return display;
}

// Gems for a video, under the gem counter: the reward on the button, "LOADING" beside it while
// no video is ready.
void BuildWatchAdButton(Node* root) {
    // The factory caption stays empty because the face carries several labels of its own. The
    // press is not wired here; WatchAdButton receives the button.
    auto* button = UiFactory::MakeButton(root, "WatchAdButton", "", {0.94f, 0.115f}, {}, {170, 78}, kGo);
    Node* face = &button->node();
    Plain(UiFactory::Text(UiFactory::Panel(face, "Video", {0.5f, 0.0f}, {0, 4}, {160, 24}), "Text", "WATCH VIDEO", 17,
                          kWhite));
    Node* gemIcon = UiFactory::Panel(face, "Icon", {0.0f, 1.0f}, {14, -6}, {40, 40});
    auto* gem = UiFactory::Box(gemIcon, {0.4f, 0.85f, 1, 1});
    gem->sprite = "Sprites/gem";
    gem->raycastTarget = false;
    auto watch = std::make_unique<WatchAdButton>();
    watch->button = button;
    watch->rewardTF = UiFactory::Text(UiFactory::Panel(face, "Reward", {1.0f, 1.0f}, {-12, -4}, {110, 44}), "Text", "+0",
                                      32, kWhite, engine::TextAlign::Right);
    // Drawn to the left of the button, outside its rectangle, but still its child, so it moves and
    // hides with it.
    watch->loadingTF = Plain(UiFactory::Text(UiFactory::Panel(face, "Loading", {0.0f, 0.5f}, {-160, 0}, {150, 30}),
                                             "Text", "LOADING...", 18, kSoft, engine::TextAlign::Right));
    face->AddComponent(std::move(watch));
}

// Builds the menu's own controls first and the skin screen last, so that the skin screen covers
// them when open. As with the game display, clicks are subscribed once the component sits on the
// root.
MainMenuUi* BuildMainMenu(Node* canvas) {
    Node* root = ScreenRoot(canvas, "MainMenu");
    Backdrop(root, {0.03f, 0.035f, 0.06f, 0.45f})->raycastTarget = false;  // the level shows through, dimmed
    auto menu = std::make_unique<MainMenuUi>();
    Node* gems = UiFactory::Panel(root, "GemsPanel", {0.94f, 0.03f}, {}, {170, 64});
    UiFactory::Box(gems, kPanel);
    Node* gemIcon = UiFactory::Panel(gems, "Icon", {0.0f, 0.5f}, {8, 0}, {44, 44});
    UiFactory::Box(gemIcon, {0.4f, 0.85f, 1, 1})->sprite = "Sprites/gem";
    menu->gemsTF = UiFactory::Text(UiFactory::Panel(gems, "Value", {1.0f, 0.5f}, {-10, 0}, {110, 50}), "Text", "0", 32,
                                   kWhite, engine::TextAlign::Right);
    BuildWatchAdButton(root);
    UiFactory::Text(UiFactory::Panel(root, "Title", {0.5f, 0.22f}, {}, {480, 90}), "Text", "VANTOR", 80, kAccent);
    // The factory caption is left empty and a label added by hand, because the menu needs a
    // pointer to it to write the level the button starts. The text given here is only the first
    // value.
    menu->startButton =
        UiFactory::MakeButton(root, engine::ButtonNameForField("startButton"), "", {0.5f, 0.72f}, {}, {340, 110}, kGo);
    menu->playButtonLevelTF = UiFactory::Text(&menu->startButton->node(), "Caption", "LEVEL 1", 42, kWhite);
    // The flying gems find their goal by node name, so this string has to match the name of the
    // gems panel made above.
    BuildQuestPanel(root, "GemsPanel");
    auto* audioButton = UiFactory::MakeButton(root, engine::ButtonNameForHandler("AudioButtonClicked"), "",
                                              {0.06f, 0.03f}, {}, {UiFactory::kThumbPx, UiFactory::kThumbPx}, kPanel);
    // A separate image on top of the button, so the icon can change without touching the button's
    // own box. It ignores raycasts, which leaves the press to the button underneath.
    Node* face = UiFactory::Panel(&audioButton->node(), "Face", {0.5f, 0.5f}, {}, {48, 48});
    menu->audioImage = UiFactory::Box(face, kWhite);
    menu->audioImage->raycastTarget = false;
    // Above the banner strip, which the menu shows along the bottom.
    auto* upgradeButton = BuildUpgradeButton(root, engine::ButtonNameForHandler("OpenUpgradeScreen").c_str());
    // A child of the menu, so closing the menu hides it too. It is not closed here; the menu
    // component gets the node and opens and closes it.
    Node* upgrade = ScreenRoot(root, "UpgradeScreen");
    Backdrop(upgrade, {0.05f, 0.06f, 0.1f, 1.0f});  // opaque: the menu's buttons would show through
    UiFactory::Text(UiFactory::Panel(upgrade, "Title", {0.5f, 0.04f}, {}, {480, 70}), "Text", "SKINS", 52, kAccent);
    BuildSkinShop(upgrade);
    auto* closeButton = UiFactory::MakeButton(upgrade, engine::ButtonNameForHandler("CloseUpgradeScreen"), "CLOSE",
                                              {0.5f, 0.9f}, {}, {240, 72}, kMuted);
    menu->upgradeScreen = upgrade;
    auto* m = static_cast<MainMenuUi*>(root->AddComponent(std::move(menu)));
    audioButton->Click.Subscribe(m, "AudioButtonClicked", [m] { m->AudioButtonClicked(); });
    upgradeButton->Click.Subscribe(m, "OpenUpgradeScreen", [m] { m->OpenUpgradeScreen(); });
    closeButton->Click.Subscribe(m, "CloseUpgradeScreen", [m] { m->CloseUpgradeScreen(); });
    return m;
}

// The order follows the pointers: the camera and the screens exist before the game, the scene's
// entry component and the back key, which are each given what they work with before they join the
// scene.
void BuildGameScene(Scene& scene) {
    Node* cameraNode = scene.CreateRoot("Camera");
    auto* camera = cameraNode->AddComponent<FollowCamera>();
    // The camera's limiting box: data only (switched off, so it is never in the physics world).
    auto limitNode = std::make_unique<Node>("CameraLimit");
    // The pointer stays good after the node is moved under the camera below, since only ownership
    // changes hands. The limit component then reads the box through it.
    auto* limitBox = limitNode->AddComponent<engine::Collider>();
    limitBox->size = {1.41f, 1.0f, 1.0f};
    limitBox->SetEnabled(false);
    cameraNode->AddChild(std::move(limitNode));
    cameraNode->AddComponent<DynamicCameraLimit>()->box = limitBox;
    scene.CreateRoot("EffectManager")->AddComponent<EffectManager>();
    scene.CreateRoot("AudioManager")->AddComponent<AudioManager>();

    Node* canvas = Canvas(scene, "Canvas");
    VantorUi* gameUi = BuildGameDisplay(canvas);
    MainMenuUi* menu = BuildMainMenu(canvas);
    EndGameScreen* endGame = BuildEndGame(canvas);
    BuildSaveNotice(canvas);

    auto game = std::make_unique<VantorGame>();
    // Connected before it is added to the scene, so the game never sits there without its camera
    // and display.
    game->Connect(camera, gameUi);
    scene.CreateRoot("VantorGame")->AddComponent(std::move(game));
    BuildTutorial(scene, &gameUi->node());

    auto enter = std::make_unique<GameEnterScene>();
    enter->gameUi = gameUi;
    enter->menuUi = menu;
    enter->endGame = endGame;
    scene.CreateRoot("GameEnterScene")->AddComponent(std::move(enter));

    auto back = std::make_unique<BackKey>();
    back->menuUi = menu;
    back->gameUi = gameUi;
    auto* backKey = static_cast<BackKey*>(scene.CreateRoot("BackKey")->AddComponent(std::move(back)));
    // The pause button shares the back key's path, so both ask for a pause in the same way. It is
    // wired here because the BackKey component did not exist when the display was built. The
    // subscription keeps the button's handler name, although the method called is RequestPause.
    gameUi->pauseButton->Click.Subscribe(backKey, "HandlePause", [backKey] { backKey->RequestPause(); });
    // Tells the camera how much of the top the HUD bar takes, with 4 px to spare. Being derived
    // from the bar's height, it follows when that changes.
    camera->topInsetPx = UiFactory::kHudBarPx + 4;
}

// Returns false both for a name without a level and for a level that fails to build, but only the
// second is logged. Only engine::AssetError is caught; any other exception goes on to the caller.
bool LoadLevelScene(const std::string& name, Scene& scene) {
    std::string path = "Levels/" + name;
    if (!engine::scene_source::Exists(path)) return false;
    try {
        engine::scene_source::Build(path, scene);
    } catch (const engine::AssetError& e) {
        engine::Log::Error(std::string("Level scene could not be loaded: ") + e.what());
        return false;
    }
    return true;
}

}  // namespace

// Needs a current world, and has to run before the first scene is opened. Scenes::GameEnterScene
// is the scene's name, while the class GameEnterScene is one component that BuildGameScene puts
// into it. The loader differs from the three builders in that it gets a name and may refuse it.
void RegisterScenes() {
    auto& world = engine::World::Current();
    world.RegisterScene(Scenes::ConsentScene, BuildConsentScene);
    world.RegisterScene(Scenes::BootScene, BuildBootScene);
    world.RegisterScene(Scenes::GameEnterScene, BuildGameScene);
    world.SetSceneLoader(LoadLevelScene);
}

}  // namespace Vantor
