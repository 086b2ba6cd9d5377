// The quest panel on the main menu of the whole game, in-process: rows drawn from the stored
// quest slots, claims through the rows, and the quests a won level moves on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/characters/VantorController.h"
#include "game/effects/TweenedBumpLooped.h"
#include "game/effects/VantorPS.h"
#include "game/enemies/EnemyController.h"
#include "game/enemies/HostageController.h"
#include "game/model/Player.h"
#include "game/run/VantorGame.h"
#include "game/screens/QuestController.h"
#include "game/screens/QuestItem.h"
#include "tests/support/GameTestSupport.h"
#include "tests/support/ScriptedAds.h"

namespace {

using namespace flowtest;
using Vantor::Player;
using Vantor::VantorGame;
using Vantor::Quests::QuestController;
using Vantor::Quests::QuestItem;
using Strings = std::vector<std::string>;

// Slot entries of the stored "Quests" value.
std::string Slot(const std::string& id, int counter) {
    // Must match the game's own output character for character, key order included, because the
    // won-level test compares the saved value as text. Slot("kill_10", 4) gives
    // {"QuestId":"kill_10","Counter":4}.
    return R"({"QuestId":")" + id + R"(","Counter":)" + std::to_string(counter) + "}";
}
// Joins the entries unchanged, so a plain "null" can stand for an empty slot.
std::string Slots(const Strings& slots) {
    std::string out = "[";
    for (size_t i = 0; i < slots.size(); ++i) out += (i ? "," : "") + slots[i];
    return out + "]";
}

// The game runs inside the test process, so the tests read its nodes and the Player directly and
// move time on through the driver.
class QuestPanelTest : public ::testing::Test {
protected:
    TempDir dir;
    fs::path data = dir / "data";
    std::unique_ptr<GameDriver> g;

    // Level 3 shows the menu first, so the panel is on screen once the game scene is up.
    void Open(const std::string& quests, int level = 3, const fs::path& assets = RealAssets()) {
        WritePrefs(data, {{"consent_agree", 1}, {"Level", level}, {"Quests", quests}});
        g = std::make_unique<GameDriver>(assets, data);
        // There is no panel until the game scene is loaded, so Panel() gives null for the first
        // frames and is checked before the button.
        ASSERT_TRUE(g->RunUntil([&] { return Panel() && g->CanPress("StartButton"); }, 3));
        g->Seconds(0.3);  // the rows' pop-in
    }
    // Ends the game before the temporary folder that holds its profile is removed.
    void TearDown() override { g.reset(); }

    // Looked up afresh on every call, because the menu after a won level may have a different
    // panel from the one before it.
    QuestController* Panel() { return g->World().FindComponent<QuestController>(); }
    // Null for an empty slot. A slot number past the end makes at() throw.
    QuestItem* Row(int slot) { return Panel()->questItems.at(slot); }
    Player& Profile() { return *Player::Instance; }
};

// Every token is replaced, so two in a row with 7 read "77". With a target of zero or less the
// text stays as written, token included.
TEST(QuestRowTextTest, ValueTokenStandsForTheTarget) {
    struct Case {
        const char* desc;
        int value;
        const char* shown;
    } cases[] = {
        {"Take down {VALUE} guards, {VALUE} in all", 10, "Take down 10 guards, 10 in all"},
        {"Take down {VALUE} guards, {VALUE} in all", 0, "Take down {VALUE} guards, {VALUE} in all"},
        {"{VALUE}", -3, "{VALUE}"},
        {"{VALUE}{VALUE}", 7, "77"},
        {"Watch a video", 5, "Watch a video"},
    };
    for (const Case& c : cases) EXPECT_EQ(QuestItem::DescriptionText(c.desc, c.value), c.shown) << c.desc;
}

TEST_F(QuestPanelTest, RowsShowCappedProgressAndOnlyCompleteOnesPulseAndPress) {
    Open(Slots({Slot("kill_10", 13), Slot("gems_200", 60), Slot("video_gems", 0)}));
    QuestItem* kills = Row(0);
    ASSERT_NE(kills, nullptr);
    EXPECT_EQ(kills->descTF->text, "Take down 10 guards");
    EXPECT_EQ(kills->counterTF->text, "10/10");
    EXPECT_EQ(kills->rewardTF->text, "60");
    EXPECT_EQ(kills->questIconImage->sprite, "Sprites/quest");
    EXPECT_TRUE(kills->button->CanBePressed());
    EXPECT_TRUE(kills->bumpEffect->Playing());

    QuestItem* gems = Row(1);
    EXPECT_EQ(gems->counterTF->text, "60/200");
    EXPECT_FALSE(gems->button->CanBePressed());
    EXPECT_FALSE(gems->bumpEffect->Playing());
    EXPECT_EQ(gems->node().localScale.x, 1.0f);
    EXPECT_EQ(gems->questIconImage->sprite, "Sprites/quest_open") << "no tick before it is done";
    gems->UpdateCounter(200, 200);
    EXPECT_EQ(gems->questIconImage->sprite, "Sprites/quest") << "ticked once done";

    // The video quest has no target: complete at once, no counter, the video icon.
    QuestItem* video = Row(2);
    EXPECT_EQ(video->descTF->text, "Watch a video for gems");
    EXPECT_FALSE(video->counterTF->Enabled());
    EXPECT_EQ(video->questIconImage->sprite, "Sprites/video");
    // Its claim plays a video: pressable only while one is ready, else it would only use it up.
    EXPECT_FALSE(video->button->CanBePressed()) << "no video back end, no video";
    EXPECT_FALSE(video->bumpEffect->Playing()) << "nor does it look ready";
    auto* ads = vantor::test::ScriptedAds::Install(g->World());
    g->Seconds(0.05);
    EXPECT_TRUE(video->button->CanBePressed());
    EXPECT_TRUE(video->bumpEffect->Playing());
    ads->ready = false;
    g->Seconds(0.05);
    EXPECT_FALSE(video->button->CanBePressed());
    EXPECT_FALSE(video->bumpEffect->Playing());
    EXPECT_TRUE(kills->button->CanBePressed()) << "other quests need no video";
}

TEST_F(QuestPanelTest, ClaimIsTakenOnceThenTheSlotsNewQuestPopsInAfterThePayOut) {
    Open(Slots({Slot("kill_10", 13), Slot("gems_200", 60), Slot("video_gems", 0)}));
    QuestItem* claimed = Row(0);
    // Read before the press, so the time checked below covers the whole exchange of rows.
    const double claimedAt = g->Clock();
    ASSERT_TRUE(g->Press("QuestButton0"));
    EXPECT_FALSE(g->Press("QuestButton0")) << "not pressable once the claim is announced";
    EXPECT_EQ(Profile().Money, 60);
    EXPECT_EQ(CountLog("Analytics: TrackQuestClaimed 60"), 1);
    // The profile and the panel part ways here: the profile already holds the new quest, while the
    // row still shows the old one until its animation ends.
    const auto* fresh = Profile().GetQuest(0);
    ASSERT_NE(fresh, nullptr) << "the slot is refilled at once";
    EXPECT_EQ(fresh->Counter, 0);
    // Marks the slot as busy, and is false again once the new row is in place.
    EXPECT_TRUE(Panel()->questSlots[0].PlayingAnim);
    // The gems leave the row and fly on their own.
    auto emitters = g->World().FindComponents<Vantor::VantorPS>();
    bool flying = false;
    // One emitter outside the panel is enough. Under the row, the gems would fade out together
    // with it.
    for (auto* ps : emitters) flying |= !ps->node().IsDescendantOf(&Panel()->node());
    EXPECT_TRUE(flying);

    // Halfway through the 0.5 s count-down, so the reward must read something between 0 and 60.
    g->Seconds(0.25);
    EXPECT_EQ(Row(0), claimed) << "the old row pays out first";
    int shown = std::stoi(claimed->rewardTF->text);
    EXPECT_GT(shown, 0);
    EXPECT_LT(shown, 60) << "the reward counts down";
    EXPECT_EQ(claimed->QuestId, "kill_10");

    // A different row in the slot marks the end of the exchange. From here on the old pointer is
    // only compared, never followed.
    ASSERT_TRUE(g->RunUntil([&] { return Row(0) != claimed; }, 1.5));
    // Count-down 0.5 s, fade 0.2 s, rest 0.2 s; each wait ends on a frame boundary.
    EXPECT_NEAR(g->Clock() - claimedAt, 0.9 + 3 * GameDriver::kDt, 1.5 * GameDriver::kDt);
    QuestItem* next = Row(0);
    ASSERT_NE(next, nullptr);
    // The new row must show the quest the profile drew at the moment of the claim, not one drawn
    // later.
    EXPECT_EQ(next->QuestId, fresh->QuestId);
    EXPECT_FALSE(Panel()->questSlots[0].PlayingAnim);
    EXPECT_LT(next->node().localScale.x, 1.0f) << "pops in";
    g->Seconds(0.3);
    EXPECT_EQ(next->node().localScale.x, 1.0f);
    EXPECT_EQ(next->cg->alpha, 1.0f);
    // Which quest comes next isn't fixed here, so only the zero progress is checked and not the
    // target.
    EXPECT_EQ(next->counterTF->text.substr(0, 2), "0/");
    EXPECT_EQ(Row(1)->QuestId, "gems_200");
    EXPECT_EQ(Row(2)->QuestId, "video_gems");
    // The gems were paid at the press. The animation only shows them and must not pay again.
    EXPECT_EQ(Profile().Money, 60);
}

TEST_F(QuestPanelTest, EmptySlotGetsNoRowBeforeOrAfterAClaim) {
    // Two kinds of quest for three slots: one slot stays empty.
    fs::path assets = CopyAssets(dir / "assets");
    // Works on a copy of the assets and leaves two quests of different kinds. With no third kind
    // to draw from, the empty slot can't be filled.
    PatchJson(assets / "Settings" / "GameSettings.json", [](Json& j) {
        Json list = Json::array();
        for (auto& q : j["Quests"]["List"])
            if (q["Id"] == "kill_10" || q["Id"] == "levels_3") list.push_back(q);
        j["Quests"]["List"] = list;
    });
    Open(Slots({Slot("kill_10", 10), "null", Slot("levels_3", 1)}), 3, assets);
    EXPECT_EQ(Row(1), nullptr);
    ASSERT_TRUE(g->Press("QuestButton0"));
    // Covers the 0.9 s exchange and the pop-in, so a row wrongly made for the empty slot would be
    // there by now.
    g->Seconds(1.5);
    ASSERT_NE(Row(0), nullptr);
    EXPECT_EQ(Row(0)->QuestId, "kill_10") << "the only quest of its kind, given again";
    EXPECT_EQ(Row(1), nullptr);
    EXPECT_EQ(Row(2)->QuestId, "levels_3");
    // The empty slot has no node at all, not even a hidden one.
    EXPECT_EQ(Panel()->node().ChildCount(), 3u) << "heading and two rows";
}

// Level 25 (the four shielded guards): four guards and a hostage. Taken down without being seen
// or hurt, one hostage saved: five kinds of quest move at once, and the collected reward moves the
// gem quest.
TEST_F(QuestPanelTest, LevelWonUnseenAndUnhurtMovesFiveKindsAndTheRewardTheGemQuest) {
    // Six slots, one quest of each kind a level moves.
    fs::path assets = flowtest::CopyAssets(dir / "assets");
    flowtest::PatchJson(assets / "Settings" / "GameSettings.json", [](Json& j) { j["Quests"]["MaxConcurrentQuests"] = 6; });
    Open(Slots({Slot("gems_200", 0), Slot("kill_10", 0), Slot("levels_3", 0), Slot("unhurt_1", 0),
                Slot("unseen_1", 0), Slot("hostages_2", 0)}),
         25, assets);
    ASSERT_EQ(Panel()->questItems.size(), 6u) << "a stored profile keeps all its slots";
    ASSERT_TRUE(g->Press("StartButton"));
    ASSERT_TRUE(g->RunUntil([] { return VantorGame::Instance != nullptr; }, 2));
    VantorGame& game = *VantorGame::Instance;
    ASSERT_EQ(game.Enemies().size(), 4u);
    auto hostages = g->World().FindComponents<Vantor::HostageController>();
    ASSERT_FALSE(hostages.empty());
    game.VantorCharacter()->HostageSaved.Invoke(hostages[0]);
    auto guards = game.Enemies();
    for (auto* e : guards) e->Die();
    ASSERT_FALSE(game.Result().Spotted);
    ASSERT_FALSE(game.Result().WasVantorHit);
    ASSERT_TRUE(g->RunUntil([&] { return g->CanPress("CollectButton"); }, 5));
    ASSERT_TRUE(g->Press("CollectButton"));

    Json prefs = ReadJson(data / "prefs.json");
    EXPECT_EQ(prefs["Money"], 65) << "4 guards at 10, a hostage at 25";
    EXPECT_EQ(prefs["Quests"], Slots({Slot("gems_200", 65), Slot("kill_10", 4), Slot("levels_3", 1),
                                      Slot("unhurt_1", 1), Slot("unseen_1", 1), Slot("hostages_2", 1)}));
    // Back on the menu of the next level, the panel shows it.
    ASSERT_TRUE(g->RunUntil([&] { return Panel() && g->CanPress("StartButton"); }, 3));
    g->Seconds(0.3);
    Strings counters;
    for (QuestItem* row : Panel()->questItems) counters.push_back(row ? row->counterTF->text : "-");
    EXPECT_EQ(counters, (Strings{"65/200", "4/10", "1/3", "1/1", "1/1", "1/2"}));
    EXPECT_TRUE(Row(3)->button->CanBePressed());
    EXPECT_FALSE(Row(1)->button->CanBePressed());
    EXPECT_FALSE(HasLogContaining(engine::Severity::Error, "")) << "the hidden panel took the updates quietly";
}

}  // namespace
