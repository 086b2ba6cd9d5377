// The skin shop in the real game scene, stepped in-process: the buy button and the menu's
// upgrade button against the price, the reveal walk after a draw, choosing a skin, the tabs, and
// premium skins earned with videos from a scripted ad back end.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/effects/TweenedBumpLooped.h"
#include "game/model/Player.h"
#include "game/model/VantorEvents.h"
#include "game/model/settings/GameSettings.h"
#include "game/screens/PremiumSkinItem.h"
#include "game/screens/PremiumSkinItemList.h"
#include "game/screens/RegularSkinItemList.h"
#include "game/screens/SkinItemController.h"
#include "game/screens/SkinTab.h"
#include "game/screens/UnlockRandomSkinButton.h"
#include "game/screens/UpgradeButton.h"
#include "game/services/AdImplementation.h"
#include "game/services/AdManager.h"
#include "tests/support/GameTestSupport.h"

namespace {

using namespace Vantor;
using flowtest::Json;
using Mode = SkinItemController::Mode;

// Videos that end when the test says so.
class ScriptedAds : public AdImplementation {
public:
    // The game asks for this through IsAvailable(), so flipping it acts as videos loading or
    // running out.
    bool ready = true;
    // Answers still owed, oldest first. A video counts as playing until End() takes its callback
    // from here.
    std::deque<AdCallback> shown;
    std::vector<std::string> places;

    void Initialize() override {}
    bool IsAvailable(AdType) override { return ready; }
    // Keeps the callback and does not call it, so a test can look at the game while the video is
    // still open.
    void ShowAd(AdType, AdCallback onResult, const std::string& place) override {
        places.push_back(place);
        shown.push_back(std::move(onResult));
    }
    void DisplayBanner() override {}
    void HideBanner() override {}
    void End(AdStatus status) {
        ASSERT_FALSE(shown.empty());
        // Moved out and removed before it is called, so a callback that asks for another video
        // finds the queue in order.
        AdCallback cb = std::move(shown.front());
        shown.pop_front();
        cb(AdResult(status, ""));
    }
};

class SkinShopTest : public ::testing::Test {
protected:
    flowtest::TempDir dir;
    std::unique_ptr<flowtest::GameDriver> game;
    ScriptedAds* ads = nullptr;

    // The game on the main menu with this profile (the consent given, past the first level).
    void Start(Json prefs) {
        prefs["consent_agree"] = 1;
        // Level 0 of the first pass has the tutorial, so tests that do not name a level begin one
        // further on.
        if (!prefs.contains("Level")) prefs["Level"] = 1;
        // The profile has to be on disk before the driver is made, since the game loads it while
        // starting.
        flowtest::WritePrefs(dir / "data", prefs);
        game = std::make_unique<flowtest::GameDriver>(flowtest::RealAssets(), dir / "data");
        // The button does not exist until the menu scene is loaded, so the wait checks for null
        // before it looks at the node.
        ASSERT_TRUE(game->RunUntil([&] { return Upgrade() && Upgrade()->node().ActiveInHierarchy(); }, 3.0));
        // Placed in the persistent scene so that it outlives a scene load while the manager still
        // points to it.
        ads = game->World().PersistentScene().CreateRoot("ScriptedAds")->AddComponent<ScriptedAds>();
        AdManager::Instance->adImplementation = ads;
        // Lets code that polls for videos once a frame notice the new back end before the test
        // looks at the screen.
        game->Frames(2);
    }
    void OpenShop() {
        ASSERT_TRUE(game->Press("OpenUpgradeScreenButton"));
        game->Frame();
    }

    template <class T>
    T* Find() const {
        // Searched afresh on each call, so nothing stale is kept across a scene load. The result
        // is null while the component does not exist.
        return game->World().FindComponent<T>(true);
    }
    UpgradeButton* Upgrade() const { return Find<UpgradeButton>(); }
    UnlockRandomSkinButton* Buy() const { return Find<UnlockRandomSkinButton>(); }
    RegularSkinItemList* Regular() const { return Find<RegularSkinItemList>(); }
    PremiumSkinItemList* Premium() const { return Find<PremiumSkinItemList>(); }
    SkinTabGroup* Tabs() const { return Find<SkinTabGroup>(); }
    Player& Profile() const { return *Player::Instance; }

    // Gives null for an unknown id, and the tests use the result unchecked, so a mistyped id
    // crashes instead of failing neatly.
    SkinItemController* Item(const std::string& id) const {
        for (SkinItemController* i : Regular()->skinItems)
            if (i->Id == id) return i;
        return nullptr;
    }
    // Returns false without tapping when the item's button is disabled, so a refused press can be
    // expected like an accepted one.
    bool PressItem(SkinItemController* item) { return item->button->CanBePressed() && item->button->Tap(); }
};

// ---- the buy button and the upgrade button against the price ----

struct PriceCase {
    const char* name;
    int money;
    int upgradeLevel;
    const char* buyCounter;  // empty: hidden
    const char* buyCaption;
    bool buyEnabled;
    const char* upgradeCounter;
    // Gems divided by the price and capped at 1: 250 of 300 gives 0.8333, while 900 of 300 still
    // gives 1.
    float bar;
    bool pulse;
};
// Lets the test framework print a case by its name and not as raw bytes.
void PrintTo(const PriceCase& c, std::ostream* os) { *os << c.name; }

class SkinShopPriceTest : public SkinShopTest, public ::testing::WithParamInterface<PriceCase> {};

// At upgrade level 12 the ladder of 12 entries is used up, so there is no next price. The upgrade
// button then shows the bare gem count with an empty bar, however rich the player is.
TEST_P(SkinShopPriceTest, ButtonsShowGemsAgainstTheNextPrice) {
    const PriceCase& c = GetParam();
    Start({{"Money", c.money}, {"SkinUpgradeLevel", c.upgradeLevel}});
    UpgradeButton* up = Upgrade();
    EXPECT_EQ(up->gemCounterTF->text, c.upgradeCounter);
    EXPECT_NEAR(up->progressBarImg->node().localScale.x, c.bar, 1e-4);
    EXPECT_EQ(up->buttonBumpEffect->Playing(), c.pulse);

    OpenShop();
    UnlockRandomSkinButton* buy = Buy();
    EXPECT_EQ(buy->gemCounterTF->node().ActiveSelf(), *c.buyCounter != 0);
    // When the counter is expected to be hidden, its text does not matter and is not compared.
    if (*c.buyCounter) {
        EXPECT_EQ(buy->gemCounterTF->text, c.buyCounter);
    }
    EXPECT_EQ(buy->buttonTF->text, c.buyCaption);
    EXPECT_EQ(buy->button->CanBePressed(), c.buyEnabled);
}

// The shipped ladder costs 300 at upgrade level 4 and has 12 entries.
INSTANTIATE_TEST_SUITE_P(
    Table, SkinShopPriceTest,
    ::testing::Values(PriceCase{"Short", 250, 4, "250/300", "RANDOM SKIN", false, "250/300", 0.8333f, false},
                      PriceCase{"Exact", 300, 4, "300/300", "RANDOM SKIN", true, "300/300", 1.0f, true},
                      PriceCase{"Plenty", 900, 4, "900/300", "RANDOM SKIN", true, "900/300", 1.0f, true},
                      PriceCase{"AllDrawn", 5000, 12, "", "ALL UNLOCKED", false, "5000", 0.0f, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SkinShopTest, GainsCountUpAndSpendsRedrawAtOnce) {
    Start({{"Money", 100}, {"SkinUpgradeLevel", 4}});
    OpenShop();
    Profile().AddMoney(200, "LevelReward");
    // The buy button's count runs for about 1.5 s, so it stands between 100 and 300 here, while
    // the upgrade button's shorter count is done.
    game->Seconds(0.75);  // halfway through the buy button's count, past the upgrade button's
    int shown = std::stoi(Buy()->gemCounterTF->text);
    EXPECT_GT(shown, 100);
    EXPECT_LT(shown, 300);
    EXPECT_EQ(Upgrade()->gemCounterTF->text, "300/300");
    EXPECT_FALSE(Buy()->button->interactable) << "the button keeps its state during the count";
    // Brings the total to 1.65 s, just past the end of the longer count.
    game->Seconds(0.9);
    EXPECT_EQ(Buy()->gemCounterTF->text, "300/300");
    EXPECT_TRUE(Buy()->button->interactable);

    Profile().SpendMoney(50, "Test");
    // No frame is stepped after the spend, so the new text must be there when SpendMoney()
    // returns.
    EXPECT_EQ(Buy()->gemCounterTF->text, "250/300");
    EXPECT_EQ(Upgrade()->gemCounterTF->text, "250/300");
    EXPECT_FALSE(Upgrade()->buttonBumpEffect->Playing());
}

// ---- the draw and its reveal ----

TEST_F(SkinShopTest, DrawWalksTheDrawableSkinsThenRevealsTheDrawnOne) {
    // Upgrade level 4 costs 300; afterwards (level 5) six skins are still drawable.
    Start({{"Money", 300},
           {"SkinUpgradeLevel", 4},
           {"Skins", R"(["reg_standard_male","reg_scout","reg_medic"])"},
           {"ActiveSkin", "reg_scout"}});
    OpenShop();
    std::vector<std::string> places;
    // Subscribed after the start, so the list holds just the payments that the draw makes.
    VantorEvents::Instance->MoneyChanged.Subscribe(this, "places",
                                                   [&](int, int, std::string place) { places.push_back(place); });
    ASSERT_TRUE(game->Press("UnlockButton"));
    // The profile already wears the new skin when the press returns. The walk that follows is only
    // a display, so the drawn id is known before it begins.
    std::string drawn = Profile().ActiveSkin;
    ASSERT_NE(drawn, "reg_scout");
    EXPECT_EQ(places, std::vector<std::string>{"SkinUnlock"});
    EXPECT_EQ(Profile().Money, 0);
    EXPECT_EQ(flowtest::CountLog("Reguler Skin " + drawn + " unlocked - SkinUpgradeLevel is 5"), 1);
    EXPECT_EQ(flowtest::CountLog("Analytics: TrackRandomSkinUnlocked " + drawn + " 300"), 1);
    EXPECT_EQ(Upgrade()->currentSkinImage->sprite, GameSettings::Instance()->Skins[drawn]->Icon);

    // The walk: every highlight on a stop, the grid as it was before the draw until the end.
    std::vector<std::string> highlights;
    std::string lit;
    bool revealed = false;
    // The clock limit keeps a reveal that does not come from looping for ever. The assertion after
    // the loop then reports it.
    while (!revealed && game->Clock() < 10) {
        game->Frame();
        std::string now;
        // The drawn item is left out because its highlight may belong to the walk or to the
        // reveal. That is also why fewer than the twenty highlights are required.
        for (SkinItemController* i : Regular()->skinItems)
            if (i->Highlighted() && i->Id != drawn) now = i->Id;
        // A highlight lasts several frames but is recorded once, when it starts. Since a dark
        // frame clears `lit`, the same skin lit again later counts as a new stop.
        if (!now.empty() && now != lit) highlights.push_back(now);
        lit = now;
        revealed = Item(drawn)->unlockedTF->node().ActiveSelf();
        if (!revealed) {
            // The profile has changed but the grid must not show it yet, or the result would be
            // given away before the walk ends.
            EXPECT_EQ(Item(drawn)->GetMode(), Mode::Locked);
            EXPECT_EQ(Item("reg_scout")->GetMode(), Mode::Selected);
        }
    }
    ASSERT_TRUE(revealed);
    EXPECT_GE(highlights.size(), 15u) << "twenty highlights, a few on the drawn item itself";
    for (const std::string& id : highlights) {
        // Asked after the draw, at upgrade level 5, so the drawn skin no longer qualifies. The
        // walk must show only skins the player could still get.
        EXPECT_TRUE(Profile().CanUnlockRegularSkin(id)) << id << " is not a skin that could still be drawn";
    }

    game->Seconds(1.5);
    // The lock holds the grid still during the reveal. Once it is released the items catch up with
    // the profile, and the old skin drops to merely unlocked.
    EXPECT_FALSE(Regular()->refreshLocked);
    EXPECT_EQ(Item(drawn)->GetMode(), Mode::Selected);
    EXPECT_EQ(Item("reg_scout")->GetMode(), Mode::Unlocked);
    EXPECT_FALSE(Item(drawn)->unlockedTF->node().ActiveSelf());
    // All 300 gems were spent, and the next step of the ladder costs 400.
    EXPECT_EQ(Buy()->gemCounterTF->text, "0/400");
}

TEST_F(SkinShopTest, LastDrawLeavesAllUnlocked) {
    // Levels count from zero, so 11 is the last of the 12 entries. The 1300 gems are exactly its
    // price, which leaves 0.
    Start({{"Money", 1300}, {"SkinUpgradeLevel", 11}});
    OpenShop();
    ASSERT_TRUE(game->Press("UnlockButton"));
    // Checked with no frame stepped: the buttons show the new state at once, while the grid would
    // still be waiting for the reveal.
    EXPECT_EQ(Buy()->buttonTF->text, "ALL UNLOCKED");
    EXPECT_FALSE(Buy()->button->CanBePressed());
    EXPECT_FALSE(Buy()->gemCounterTF->node().ActiveSelf());
    EXPECT_EQ(Upgrade()->gemCounterTF->text, "0");
    EXPECT_FALSE(Upgrade()->buttonBumpEffect->Playing());
}

// ---- choosing a skin ----

TEST_F(SkinShopTest, OnlyAnUnlockedSkinNotWornCanBeChosen) {
    // The profile stores this list as a string that itself holds JSON, hence the raw string. No
    // worn skin is given, so the standard one is worn by default.
    Start({{"Skins", R"(["reg_standard_male","reg_tank"])"}});
    OpenShop();
    EXPECT_FALSE(PressItem(Item("reg_scout"))) << "locked";
    EXPECT_FALSE(PressItem(Item("reg_standard_male"))) << "worn";
    ASSERT_TRUE(PressItem(Item("reg_tank")));
    EXPECT_EQ(Profile().ActiveSkin, "reg_tank");
    EXPECT_EQ(Item("reg_tank")->GetMode(), Mode::Selected);
    EXPECT_EQ(Item("reg_standard_male")->GetMode(), Mode::Unlocked);
    EXPECT_EQ(Upgrade()->currentSkinImage->sprite, "Sprites/skin_tank");
}

TEST_F(SkinShopTest, ChoosingDuringTheRevealRedrawsWhenItEnds) {
    Start({{"Money", 150}, {"SkinUpgradeLevel", 1}, {"Skins", R"(["reg_standard_male","reg_tank"])"}});
    OpenShop();
    ASSERT_TRUE(game->Press("UnlockButton"));
    // Long enough for the walk to have begun and far too short for it to end.
    game->Seconds(0.3);
    Profile().SetActiveSkin("reg_tank");  // what a press on the tank's item does
    EXPECT_EQ(Item("reg_tank")->GetMode(), Mode::Unlocked) << "the grid waits for the walk";
    // Outlasts the rest of the reveal. The refresh at its end must use the skin chosen meanwhile
    // and not the one that was drawn.
    game->Seconds(4.0);
    EXPECT_EQ(Item("reg_tank")->GetMode(), Mode::Selected);
}

// ---- tabs ----

TEST_F(SkinShopTest, ShopOpensOnTheDefaultTabEveryTime) {
    Start({});
    OpenShop();
    EXPECT_EQ(Tabs()->OpenTabName(), "Regular");
    // The button of the open tab is disabled, so which tab is open can be read from the buttons as
    // well.
    EXPECT_FALSE(game->CanPress("RegularTabButton"));
    ASSERT_TRUE(game->Press("PremiumTabButton"));
    EXPECT_EQ(Tabs()->OpenTabName(), "Premium");
    EXPECT_TRUE(game->CanPress("RegularTabButton"));
    ASSERT_TRUE(game->Press("CloseUpgradeScreenButton"));
    game->Frame();
    OpenShop();
    EXPECT_EQ(Tabs()->OpenTabName(), "Regular");

    // An unknown name closes the open tab and opens none, which leaves both tab buttons free to
    // press.
    Tabs()->OpenTab("NoSuchTab");
    EXPECT_EQ(Tabs()->OpenTabName(), "");
    EXPECT_TRUE(game->CanPress("RegularTabButton"));
    EXPECT_TRUE(game->CanPress("PremiumTabButton"));
}

// ---- premium skins ----

class PremiumShopTest : public SkinShopTest {
protected:
    void OpenPremium(Json prefs) {
        Start(std::move(prefs));
        OpenShop();
        ASSERT_TRUE(game->Press("PremiumTabButton"));
        game->Frame();
    }
    PremiumSkinItem* Row(const std::string& id) const { return Premium()->RowFor(id); }
};

TEST_F(PremiumShopTest, WatchButtonFollowsVideoReadinessEveryFrame) {
    OpenPremium({});
    PremiumSkinItem* ninja = Row("prem_ninja");
    EXPECT_EQ(ninja->counterTF->text, "WATCH 0/3");
    EXPECT_TRUE(ninja->button->CanBePressed());
    EXPECT_TRUE(ninja->unlockNowTF->Enabled());
    EXPECT_FALSE(ninja->loadingAdTF->Enabled());
    // The row has to notice this by itself on the next frame, as no event tells it that videos ran
    // out.
    ads->ready = false;
    game->Frame();
    EXPECT_FALSE(ninja->button->CanBePressed());
    EXPECT_FALSE(ninja->unlockNowTF->Enabled());
    EXPECT_TRUE(ninja->loadingAdTF->Enabled());
    ads->ready = true;
    game->Frame();
    EXPECT_TRUE(ninja->button->CanBePressed());
}

TEST_F(PremiumShopTest, FinishedVideoCountsAndSkippedOrFailedDoNot) {
    OpenPremium({{"PremiumSkins", R"([{"Id":"prem_ninja","Counter":1}])"}});
    PremiumSkinItem* ninja = Row("prem_ninja");
    EXPECT_EQ(ninja->counterTF->text, "WATCH 1/3");
    // The same row is tapped again after each failure, which also shows that an unfinished video
    // leaves the button usable.
    for (AdStatus status : {AdStatus::Skipped, AdStatus::Failed}) {
        ASSERT_TRUE(ninja->button->Tap());
        ads->End(status);
        EXPECT_EQ(ninja->counterTF->text, "WATCH 1/3");
        EXPECT_EQ(Profile().GetPremiumSkinCounter("prem_ninja"), 1);
    }
    ASSERT_TRUE(ninja->button->Tap());
    ads->End(AdStatus::Finished);
    EXPECT_EQ(ninja->counterTF->text, "WATCH 2/3");
    // Looks in the middle of the bump, since the counter would be back at its normal size later
    // on.
    game->Seconds(0.05);
    EXPECT_GT(ninja->counterTF->node().Parent()->localScale.x, 1.0f) << "the counter bumps";
    EXPECT_EQ(ads->places, (std::vector<std::string>(3, "PremiumSkin")));
    // Two of three videos are not enough, so the worn skin must stay the default one.
    EXPECT_EQ(Profile().ActiveSkin, "reg_standard_male");
}

TEST_F(PremiumShopTest, LastVideoUnlocksAndWearsTheSkin) {
    // Two videos are already counted, so the next finished one reaches the three that the skin
    // needs.
    OpenPremium({{"PremiumSkins", R"([{"Id":"prem_ninja","Counter":2}])"}});
    PremiumSkinItem* ninja = Row("prem_ninja");
    ASSERT_TRUE(ninja->button->Tap());
    ads->End(AdStatus::Finished);
    // These checks come before any frame is stepped: unlocking, wearing and the row's new look all
    // happen inside the video's callback.
    EXPECT_TRUE(Profile().IsSkinUnlocked("prem_ninja"));
    EXPECT_EQ(Profile().ActiveSkin, "prem_ninja");
    EXPECT_EQ(ninja->GetMode(), Mode::Selected);
    EXPECT_FALSE(ninja->button->node().ActiveSelf());
    EXPECT_TRUE(ninja->unlockedTF->Enabled());
    EXPECT_EQ(Upgrade()->currentSkinImage->sprite, "Sprites/skin_ninja");

    // The reveal on the item starts after a short delay: it is still absent at 0.3 s, shown at 0.5
    // s and gone again by 2 s.
    game->Seconds(0.3);
    EXPECT_FALSE(ninja->SkinItem()->unlockedTF->node().ActiveSelf());
    game->Seconds(0.2);
    EXPECT_TRUE(ninja->SkinItem()->Highlighted());
    EXPECT_TRUE(ninja->SkinItem()->unlockedTF->node().ActiveSelf());
    game->Seconds(1.5);
    EXPECT_FALSE(ninja->SkinItem()->unlockedTF->node().ActiveSelf());

    // Worn from the premium list, chosen back from the regular one.
    ASSERT_TRUE(game->Press("RegularTabButton"));
    ASSERT_TRUE(PressItem(Item("reg_standard_male")));
    EXPECT_EQ(Profile().ActiveSkin, "reg_standard_male");
    ASSERT_TRUE(game->Press("PremiumTabButton"));
    EXPECT_EQ(ninja->GetMode(), Mode::Unlocked);
    // The watch button is hidden once the skin is unlocked, so choosing it again goes through the
    // item's own button.
    ASSERT_TRUE(ninja->SkinItem()->button->Tap());
    EXPECT_EQ(Profile().ActiveSkin, "prem_ninja");
}

}  // namespace
