/*
 * Builds the main menu and the gem video button by hand in a small world and checks their texts,
 * sounds, banner and payments without the rest of the game. A test stores a profile with
 * MakeProfile first and creates the widget second, because the widgets read the Player as soon as
 * they are added. It then drives them through direct calls, events fired on the hub, the ad rig's
 * own clock and single world steps. The preferences, the asset database and the log are global, so
 * the fixture sets them up before the world and releases them after it.
 */
#include "game/screens/MainMenuUi.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/model/AudioManager.h"
#include "game/model/Platform.h"
#include "game/model/Player.h"
#include "game/model/VantorEvents.h"
#include "game/model/settings/GameSettings.h"
#include "game/screens/UiButton.h"
#include "game/screens/WatchAdButton.h"
#include "game/services/AdManager.h"
#include "game/services/AnTracker.h"
#include "tests/support/AdsRig.h"

namespace {

namespace fs = std::filesystem;
using engine::Node;
using namespace Vantor;

constexpr float kDt = 1.0f / 60.0f;

// The menu over a real profile: hub, ad facade, sound switch and Player on a temporary store.
class MenuTest : public ::testing::Test {
protected:
    // The order matters: the store and the asset database are in place before the world exists, so
    // components added to it can reach both from the moment they wake.
    void SetUp() override {
        auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::temp_directory_path() / ("vantor_menu_" + std::to_string(::getpid())) / info->name();
        fs::remove_all(dir);
        fs::create_directories(dir);
        file = dir / engine::PrefStore::kFileName;
        store = std::make_unique<engine::PrefStore>(file);
        Platform::prefs = store.get();
        engine::AssetDatabase::SetCurrent(&assets);
        engine::Log::Clear();
        world = std::make_unique<engine::World>();
        hub = world->ActiveScene().CreateRoot("VantorEvents")->AddComponent<VantorEvents>();
        rig = std::make_unique<testsupport::AdsRig>(world->ActiveScene());
        rig->Advance(0.1);  // the banner loads
        ads = rig->ads;
    }
    // The world goes first, while its components can still reach the ad rig and the preferences.
    // The global pointer is cleared before the store is freed, so it never points at a dead store.
    void TearDown() override {
        world.reset();
        rig.reset();
        Platform::prefs = nullptr;
        engine::AssetDatabase::SetCurrent(nullptr);
        store.reset();
        std::error_code ec;
        fs::remove_all(dir.parent_path(), ec);
    }

    // Stored values first: the profile loads them when it wakes.
    void MakeProfile(int level, int money, int audio) {
        store->SetInt("Level", level);
        store->SetInt("Money", money);
        store->SetInt("Audio", audio);
        player = world->ActiveScene().CreateRoot("Player")->AddComponent<Player>();
        world->ActiveScene().CreateRoot("AudioManager")->AddComponent<AudioManager>();
    }

    // The fields are wired while the menu is still loose, and it joins the node last, because
    // adding it wakes it and it uses the buttons at once. The node then owns it, and the returned
    // pointer is valid until that node or the world is destroyed.
    MainMenuUi* MakeMenu() {
        Node* root = world->ActiveScene().CreateRoot("MainMenu");
        root->AddComponent<engine::CanvasGroup>();
        auto menu = std::make_unique<MainMenuUi>();
        menu->gemsTF = root->CreateChild("Gems")->AddComponent<engine::Label>();
        menu->startButton = root->CreateChild("StartButton")->AddComponent<engine::Button>();
        menu->playButtonLevelTF = menu->startButton->node().CreateChild("Caption")->AddComponent<engine::Label>();
        audioButton = root->CreateChild("AudioButton")->AddComponent<engine::Button>();
        menu->audioImage = audioButton->node().CreateChild("Face")->AddComponent<engine::Image>();
        menu->upgradeScreen = root->CreateChild("UpgradeScreen");
        return static_cast<MainMenuUi*>(root->AddComponent(std::move(menu)));
    }

    // Wired before it is added, like the menu: the reward text is written on waking, so rewardTF
    // must already be set.
    WatchAdButton* MakeWatchAdButton() {
        Node* n = world->ActiveScene().CreateRoot("WatchAdButton");
        auto watch = std::make_unique<WatchAdButton>();
        watch->button = n->AddComponent<engine::Button>();
        watch->rewardTF = n->CreateChild("Reward")->AddComponent<engine::Label>();
        watch->loadingTF = n->CreateChild("Loading")->AddComponent<engine::Label>();
        return static_cast<WatchAdButton*>(n->AddComponent(std::move(watch)));
    }

    fs::path dir, file;
    std::unique_ptr<engine::PrefStore> store;
    engine::AssetDatabase assets{VANTOR_SOURCE_DIR "/assets"};
    std::unique_ptr<engine::World> world;
    VantorEvents* hub = nullptr;
    std::unique_ptr<testsupport::AdsRig> rig;
    AdManager* ads = nullptr;
    Player* player = nullptr;
    engine::Button* audioButton = nullptr;
};

// The upgrade screen is opened first, so the test can see Show close it. The caption counts from
// one: stored level 4 reads "LEVEL 5".
TEST_F(MenuTest, OpeningShowsGemsAndTheNextLevelAndClosesTheUpgradeScreen) {
    MakeProfile(4, 250, 1);
    MainMenuUi* menu = MakeMenu();
    menu->OpenUpgradeScreen();
    ASSERT_TRUE(menu->upgradeScreen->ActiveSelf());

    menu->Show(false);
    EXPECT_EQ(menu->gemsTF->text, "250");
    EXPECT_EQ(menu->playButtonLevelTF->text, "LEVEL 5");
    EXPECT_FALSE(menu->upgradeScreen->ActiveSelf());
}

TEST_F(MenuTest, BannerOnlyFromTheMenuLevelOnAndOnEveryOpening) {
    // Taken from the settings, so the cases follow the configured level. With a threshold of 1
    // they would be levels 0, 1 and 4.
    int from = GameSettings::Instance()->MenuShownInLevel;
    MakeProfile(0, 0, 1);
    MainMenuUi* menu = MakeMenu();
    struct Case {
        int level;
        bool banner;
    } cases[] = {{from - 1, false}, {from, true}, {from + 3, true}};
    for (const Case& c : cases) {
        player->Level = c.level;
        // Starts each case without a banner, so one left over from the case before can't pass for
        // a new one.
        ads->HideBanner();
        menu->Show(false);
        EXPECT_EQ(rig->network->BannerDisplayed(), c.banner) << c.level;
        // Takes the banner away behind the menu's back. The second Show must bring it back
        // although the menu is already open.
        ads->HideBanner();
        menu->Show(false);  // already visible: asked again
        EXPECT_EQ(rig->network->BannerDisplayed(), c.banner) << c.level;
        menu->Hide(true);
        EXPECT_FALSE(rig->network->BannerDisplayed());
    }
}

TEST_F(MenuTest, GemsFollowEveryMoneyChangeUntilTheMenuGoes) {
    MakeProfile(1, 200, 1);
    MainMenuUi* menu = MakeMenu();
    // The menu keeps listening while hidden, so its gem count is right when it opens again.
    menu->Hide(false);
    // The label takes the event's second number, the new total, and not the change: 200 - 50 gives
    // 150, then + 30 gives 180.
    hub->Fire_MoneyChanged(-50, 150, "SkinShop");
    EXPECT_EQ(menu->gemsTF->text, "150");
    hub->Fire_MoneyChanged(30, 180, "LevelReward");
    EXPECT_EQ(menu->gemsTF->text, "180");

    // Destroying the menu must remove exactly its own subscription, or the hub would later call
    // into a freed component.
    size_t listeners = hub->MoneyChanged.Count();
    world->DestroyImmediate(&menu->node());
    EXPECT_EQ(hub->MoneyChanged.Count(), listeners - 1);
}

TEST_F(MenuTest, SoundToggleFlipsSavesAndSwitchesTheSound) {
    struct Case {
        int stored;
        const char* faceBefore;
        int after;
        const char* log;
        const char* faceAfter;
    } cases[] = {{1, "Sprites/sound_on", 0, "Audio set False", "Sprites/sound_off"},
                 {0, "Sprites/sound_off", 1, "Audio set True", "Sprites/sound_on"},
                 {7, "Sprites/sound_off", 1, "Audio set True", "Sprites/sound_on"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // Rebuilds the whole fixture for each case, so every stored flag meets a fresh store,
        // Player and sound switch. The framework's own TearDown cleans up after the last case.
        TearDown();
        SetUp();
        MakeProfile(1, 0, c.stored);
        MainMenuUi* menu = MakeMenu();
        world->Step(kDt);  // the sound switch applies the stored flag when it starts
        EXPECT_EQ(menu->audioImage->sprite, c.faceBefore);
        // Drops the lines logged during start-up, so the "Audio set" line found below comes from
        // the toggle.
        engine::Log::Clear();

        ASSERT_TRUE(audioButton->node().GetComponent<UiButton>());
        menu->AudioButtonClicked();
        EXPECT_EQ(player->audioEnabled, c.after);
        // A second store opened on the same file sees only what reached the disk. The default of
        // -1 would show a missing key.
        EXPECT_EQ(engine::PrefStore(file).GetInt("Audio", -1), c.after);  // flushed to disk
        EXPECT_TRUE(engine::Log::Contains(c.log));
        EXPECT_EQ(AudioManager::Instance->IsOn(), c.after == 1);
        EXPECT_EQ(menu->audioImage->sprite, c.faceAfter);
    }
}

// The fixture adds plain buttons only, so any UiButton found here was put there by the menu
// itself.
TEST_F(MenuTest, MenuButtonsBumpWhenPressed) {
    MakeProfile(1, 0, 1);
    MainMenuUi* menu = MakeMenu();
    for (engine::Button* b : {menu->startButton, audioButton}) {
        auto* ui = b->node().GetComponent<UiButton>();
        ASSERT_NE(ui, nullptr) << b->node().name;
        EXPECT_NE(ui->bump, nullptr);
    }
}

// ---- the gem video button ----

TEST_F(MenuTest, GemVideoButtonShowsTheRewardAndFollowsRegularUnlocksOnly) {
    MakeProfile(1, 1000, 1);  // the first regular draw costs 150: 25 % of it is 37
    WatchAdButton* watch = MakeWatchAdButton();
    EXPECT_EQ(watch->rewardTF->text, "+37") << "at once";
    // Buying a skin raises the price of the next draw, and the reward follows it: 25 % of 200 is
    // 50.
    ASSERT_TRUE(player->UnlockRandomRegularSkin());  // the next draw costs 200
    EXPECT_EQ(watch->rewardTF->text, "+50");
    // Written straight to the field, so no event fires and the text stays as it is. 25 % of 1100
    // would be 275, well above the cap of 120.
    player->SkinUpgradeLevel = 10;  // 1100: capped at WatchAdRewardMax
    hub->Fire_SkinUnlocked("prem_gold", "premimum");
    EXPECT_EQ(watch->rewardTF->text, "+50") << "a premium unlock leaves it";
    hub->Fire_SkinUnlocked("reg_any", "regular");
    EXPECT_EQ(watch->rewardTF->text, "+120");
    world->DestroyImmediate(&watch->node());
    hub->Fire_SkinUnlocked("reg_any", "regular");  // no listener left behind
}

TEST_F(MenuTest, GemVideoButtonWaitsForAVideoEveryFrame) {
    MakeProfile(1, 0, 1);
    WatchAdButton* watch = MakeWatchAdButton();
    world->Step(kDt);
    // The first step finds no video loaded yet, so the button is locked and the loading text
    // stands in.
    EXPECT_FALSE(watch->button->interactable);
    EXPECT_TRUE(watch->loadingTF->Enabled());
    // The rig's clock and the world's are separate: Advance lets the video load, and the button
    // notices only at the next Step.
    rig->Advance(2.1);
    world->Step(kDt);
    EXPECT_TRUE(watch->button->interactable);
    EXPECT_FALSE(watch->loadingTF->Enabled());
    ASSERT_TRUE(watch->button->Tap());
    world->Step(kDt);
    EXPECT_FALSE(watch->button->interactable) << "the video is taken";
}

TEST_F(MenuTest, GemVideoButtonPaysOnlyForAFinishedVideo) {
    struct Case {
        sdk::VideoOutcome outcome;
        // The reward is 25 % of the first draw's price of 150, which is 37.5, cut to 37. It is
        // paid only when the video finishes.
        int paid;
    } cases[] = {{sdk::VideoOutcome::Finish, 37}, {sdk::VideoOutcome::Skip, 0}, {sdk::VideoOutcome::Fail, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.outcome));
        // Same order as TearDown, world before rig. The store and the temporary folder stay in use
        // for all three cases.
        world.reset();
        rig.reset();
        world = std::make_unique<engine::World>();
        hub = world->ActiveScene().CreateRoot("VantorEvents")->AddComponent<VantorEvents>();
        world->ActiveScene().CreateRoot("AnTracker")->AddComponent<AnTracker>();
        rig = std::make_unique<testsupport::AdsRig>(world->ActiveScene(), sdk::SimulatedMediationConfig{2, 5, c.outcome});
        store->SetInt("Money", 100);
        // The store outlives the world, so this also resets the 137 gems that the finished video
        // left behind.
        MakeProfile(1, 100, 1);
        std::vector<std::string> places;
        // Records the place of every money change. A paid video must give exactly one entry, and
        // an unpaid one must not fire the event at all, not even with 0.
        hub->MoneyChanged.Subscribe(this, "record", [&](int, int, std::string place) { places.push_back(place); });
        WatchAdButton* watch = MakeWatchAdButton();
        rig->Advance(2.1);
        world->Step(kDt);
        ASSERT_TRUE(watch->button->Tap());
        // Long enough for the video to end and its outcome to come back, so a late payment would
        // show up here.
        rig->Advance(8);
        EXPECT_EQ(player->Money, 100 + c.paid);
        EXPECT_EQ(places, c.paid ? std::vector<std::string>{"GemAdButton"} : std::vector<std::string>{});
        // The start is tracked once whatever the outcome; only the watched line depends on it.
        EXPECT_EQ(engine::Log::Count("Analytics: TrackAdStart AdButton"), 1);
        EXPECT_EQ(engine::Log::Count("Analytics: TrackGemAdWatched 37"), c.paid ? 1 : 0);
        // The counts above cover the whole log, so it is emptied before the next case.
        engine::Log::Clear();
    }
}

}  // namespace
