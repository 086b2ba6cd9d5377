/*
 * Checks the player's profile from end to end: its defaults, stored form, money, keys, level end,
 * prestige, video rewards, skins, quest slots and the repair of bad stored data. The fixture gives
 * each test a fresh directory, a PrefStore on a file there, a world and an event hub, and wires a
 * Player to them by hand. Stored input has to be in place before the player's node joins the
 * world, because joining wakes the player and loading happens then. Results are read from the
 * player's members, from the live store, and from a second PrefStore opened on the same file,
 * which sees only what reached the disk. Where order matters, log lines and event handlers write
 * into one shared trace that is compared as a whole.
 */
#include "game/model/Player.h"

#include <gtest/gtest.h>

#include <climits>

#include "tests/support/TestDir.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"
#include "game/model/Platform.h"
#include "game/model/VantorEvents.h"
#include "game/services/AnTracker.h"

namespace {

namespace fs = std::filesystem;
using engine::Log;
using engine::PrefStore;
using engine::Severity;
using Vantor::GameSettings;
using Vantor::LevelResult;
using Vantor::Player;
using Vantor::QuestSlot;
using Vantor::SkinDefinition;
using Vantor::VantorEvents;
using Vantor::Quests::QuestState;

// Matches the severity exactly but the text by substring, so a caller passes just the part that
// identifies a message. SetUp clears the log, so a count covers one test only, or one table row
// where the test clears the log itself.
int CountLog(Severity severity, const std::string& part) {
    int n = 0;
    for (auto& e : Log::Entries())
        if (e.severity == severity && e.text.find(part) != std::string::npos) ++n;
    return n;
}

// Cost is left at its default: a regular skin is priced through RegularSkinsUnlockCosts, by
// upgrade level and not by skin.
SkinDefinition Regular(const std::string& id, int minUpgradeLevel) {
    SkinDefinition s;
    s.Id = id;
    s.MinUpgradeLevel = minUpgradeLevel;
    return s;
}

// Cost here is a number of counter steps, not money: a premium skin with cost 3 unlocks on the
// third increase.
SkinDefinition Premium(const std::string& id, int cost) {
    SkinDefinition s;
    s.Id = id;
    s.Cost = cost;
    return s;
}

// The tests below have results worked out from these numbers written into them, so a change to a
// value here means recalculating those expectations.
GameSettings MakeSettings() {
    GameSettings g;
    g.AdRewardMultiplier = 3;
    g.RewardForKilledEnemy = 10;
    g.RewardForSavedHostage = 20;
    // Two skins share level 1 so that a random draw has a real choice, while reg_c at level 3
    // comes within reach only after two unlocks have raised the level from 1 to 3.
    g.Skins.RegularSkins = {Regular("reg_standard_male", 0), Regular("reg_a", 1), Regular("reg_b", 1),
                            Regular("reg_c", 3)};
    g.Skins.PremiumSkins = {Premium("prem_a", 3), Premium("prem_b", 5)};
    // Index 0 is never read: the upgrade level starts at 1.
    g.Skins.RegularSkinsUnlockCosts = {0, 100, 200, 300, 400};
    // This is also the length of a fresh quest list and the limit to which a longer stored list is
    // cut.
    g.Quests.MaxConcurrentQuests = 3;
    // Three different amounts, so a test can tell from the prize which entry was drawn.
    g.Levels.PrizeRewards = {50, 75, 100};
    // Only the number of levels matters here: it is what one prestige pass adds to the absolute
    // level.
    g.Levels.Levels.resize(5);
    g.Ads.WatchAdRewardMax = 100;
    g.Ads.WatchAdPertentageFromUpgradeCost = 25;
    return g;
}

// The Player gets plain pointers to settings, hub and store. The fixture therefore has to keep
// these alive for as long as the player's node exists, which sets the order in TearDown and
// Restart.
class PlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = vantor::test::FreshTestDir("vantor_player");
        file = dir / PrefStore::kFileName;
        store = std::make_unique<PrefStore>(file);
        // This pointer is shared by the whole test program, so a value left by an earlier test
        // must not reach this one.
        Vantor::Platform::prefs = nullptr;
        Log::Clear();
        world = std::make_unique<engine::World>();
        auto hubNode = std::make_unique<engine::Node>("VantorEvents");
        // The component stays inside its heap-allocated node. Moving the unique_ptr into the scene
        // on the next line hands over ownership without moving the node, so hub remains valid.
        hub = hubNode->AddComponent<VantorEvents>();
        world->ActiveScene().AddRoot(std::move(hubNode));
    }

    // Users go before what they use: first the sink, whose lambda writes into this fixture, then
    // the world with the player in it, then the store the player points to, and the files last.
    void TearDown() override {
        if (sinkId) Log::RemoveSink(sinkId);
        world.reset();
        store.reset();
        fs::remove_all(dir);
        // The parent directory may still hold other tests' directories. Removing a directory that
        // isn't empty fails, and the error code overload turns that into a result to ignore
        // instead of an exception.
        std::error_code ec;
        fs::remove(dir.parent_path(), ec);
    }

    // A profile made the way the start-up makes it: references set, then woken (which loads).
    Player& MakePlayer() {
        auto node = std::make_unique<engine::Node>("Player");
        auto* p = node->AddComponent<Player>();
        p->gameSettings = &settings;
        p->events = hub;
        p->store = store.get();
        // The world now owns the node. The raw pointer is kept so that Restart and the tests can
        // destroy it, and the returned reference is good only until they do.
        playerNode = world->ActiveScene().AddRoot(std::move(node));
        return *p;
    }

    // The app closes and starts again on the same file.
    Player& Restart() {
        // The old player goes first because it still points to the store that the next line
        // replaces. References taken from an earlier MakePlayer dangle from here on, so callers go
        // on with the returned one.
        if (playerNode) world->DestroyImmediate(playerNode);
        // A new store knows only what is in the file, so values that were set but not flushed are
        // gone, as after a real restart.
        store = std::make_unique<PrefStore>(file);
        return MakePlayer();
    }

    // The tracker's reports show up as log lines that begin with "Analytics:", and the tests count
    // those. Only tests that look at reports need it.
    void MakeAnalytics() {
        auto node = std::make_unique<engine::Node>("AnTracker");
        node->AddComponent<Vantor::AnTracker>();
        world->ActiveScene().AddRoot(std::move(node));
    }

    // Log lines and hub events in the order they happen.
    void RecordLog() {
        // Tests call this after MakePlayer, so lines logged while loading stay out of the trace.
        // The id is kept because TearDown has to remove the sink before the fixture it captures is
        // gone.
        sinkId = Log::AddSink([this](const engine::LogEntry& e) { trace.push_back("log " + e.text); });
    }

    fs::path dir, file;
    // The player holds the address of this member, so a test can change a setting halfway and the
    // next call sees it.
    GameSettings settings = MakeSettings();
    std::unique_ptr<PrefStore> store;
    std::unique_ptr<engine::World> world;
    VantorEvents* hub = nullptr;
    engine::Node* playerNode = nullptr;
    // Filled by the log sink and by the event handlers alike, so the order of a log line relative
    // to an event can be checked in one comparison.
    std::vector<std::string> trace;
    // Zero means that no sink was added, and TearDown then removes none.
    int sinkId = 0;
};

// ---- defaults and the stored form ----

TEST_F(PlayerTest, FreshInstallLoadsDefaults) {
    Player& p = MakePlayer();
    EXPECT_EQ(Player::Instance, &p);
    EXPECT_EQ(p.Level, 0);
    EXPECT_EQ(p.Money, 0);
    EXPECT_EQ(p.Keys, 0);
    EXPECT_EQ(p.Prestige, 0);
    EXPECT_TRUE(p.GetAudio());
    EXPECT_EQ(p.SkinUpgradeLevel, 1);
    EXPECT_EQ(p.ActiveSkin, "reg_standard_male");
    EXPECT_EQ(p.UnlockedSkins(), std::vector<std::string>{"reg_standard_male"});
    EXPECT_TRUE(p.PremiumSkinStates.empty());
    // Three is MaxConcurrentQuests from the settings: a new profile has that many slots, with
    // nothing in them.
    ASSERT_EQ(p.GetQuestCount(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(p.GetQuest(i), nullptr);
    // Loading alone writes nothing.
    EXPECT_TRUE(store->Keys().empty());
    // MakePlayer put the node in the active scene, so the move to the persistent one happened
    // while the player woke.
    EXPECT_EQ(playerNode->GetScene(), &world->PersistentScene());
}

TEST_F(PlayerTest, FreshProfileIsStoredAsTenExactEntries) {
    MakePlayer().Save();
    PrefStore reread(file);
    // The whole snapshot is compared, so an additional key fails the test just like a missing one.
    // Scalars are stored as numbers, the lists as JSON text inside a string, and an empty quest
    // slot as null.
    nlohmann::json expected = {
        {"Level", 0},
        {"Money", 0},
        {"Keys", 0},
        {"Prestige", 0},
        {"Audio", 1},
        {"SkinUpgradeLevel", 1},
        {"Skins", R"(["reg_standard_male"])"},
        {"ActiveSkin", "reg_standard_male"},
        {"Quests", "[null,null,null]"},
        {"PremiumSkins", "[]"},
    };
    EXPECT_EQ(reread.Snapshot(), expected);
}

TEST_F(PlayerTest, FilledProfileIsStoredCompactInMemberOrderAndReadBack) {
    Player& p = MakePlayer();
    p.Level = 2;
    p.Money = 345;
    p.Keys = 1;
    p.Prestige = 4;
    p.SkinUpgradeLevel = 3;
    p.Quests = {QuestState{"kill_5", 2}, std::nullopt, QuestState{"save_1", 0}};
    std::vector<Vantor::PremiumSkinState> premium{{"prem_b", 1}, {"prem_a", 2}};
    p.PremiumSkinStates = premium;
    // The assignments above change only members. This one call writes the complete profile, which
    // is why everything set before it can be read back below.
    p.SetActiveSkin("prem_a");  // saves

    PrefStore reread(file);
    // A default nlohmann object sorts its keys and would put Counter before QuestId. Comparing the
    // text fixes the member order, which a comparison of parsed values would not notice.
    EXPECT_EQ(reread.GetString("Quests"), R"([{"QuestId":"kill_5","Counter":2},null,{"QuestId":"save_1","Counter":0}])");
    EXPECT_EQ(reread.GetString("PremiumSkins"), R"([{"Id":"prem_b","Counter":1},{"Id":"prem_a","Counter":2}])");
    EXPECT_EQ(reread.GetString("ActiveSkin"), "prem_a");
    EXPECT_EQ(reread.Snapshot()["Money"], 345);  // an int, not a string

    Player& again = Restart();
    EXPECT_EQ(again.Level, 2);
    EXPECT_EQ(again.Money, 345);
    EXPECT_EQ(again.Keys, 1);
    EXPECT_EQ(again.Prestige, 4);
    EXPECT_EQ(again.SkinUpgradeLevel, 3);
    EXPECT_EQ(again.ActiveSkin, "prem_a");
    EXPECT_EQ(again.Quests, (std::vector<QuestSlot>{QuestState{"kill_5", 2}, std::nullopt, QuestState{"save_1", 0}}));
    EXPECT_EQ(again.PremiumSkinStates, premium);
}

TEST_F(PlayerTest, UnlockedSkinsAreStoredInTheOrderAdded) {
    Player& p = MakePlayer();
    p.Money = 1000;
    // Which of the two eligible skins comes first is random, so the expected text below is built
    // from the ids returned. The fallback "none" makes an unlock that didn't happen show up as a
    // plain mismatch.
    std::string first = p.UnlockRandomRegularSkin().value_or("none");
    std::string second = p.UnlockRandomRegularSkin().value_or("none");
    EXPECT_EQ(store->GetString("Skins"), R"(["reg_standard_male",")" + first + R"(",")" + second + R"("])");
    EXPECT_EQ(Restart().UnlockedSkins(), (std::vector<std::string>{"reg_standard_male", first, second}));
}

TEST_F(PlayerTest, PauseSavesAndResumeDoesNot) {
    Player& p = MakePlayer();
    p.Money = 70;  // a plain write does not save
    EXPECT_FALSE(store->HasKey("Money"));
    world->SetApplicationPaused(false);
    EXPECT_FALSE(store->HasKey("Money"));
    world->SetApplicationPaused(true);
    // Read through a second store on the file, so this also proves that pausing flushes and
    // doesn't just update the store in memory.
    EXPECT_EQ(PrefStore(file).GetInt("Money"), 70);
}

TEST_F(PlayerTest, DestroyClearsInstance) {
    MakePlayer();
    world->DestroyImmediate(playerNode);
    // The component is destroyed, so a pointer left in Instance would dangle for anyone who looks
    // the player up there.
    EXPECT_EQ(Player::Instance, nullptr);
}

// ---- sound flag ----

struct AudioCase {
    const char* name;
    // Empty means that the key is missing from the store, which is a different case from a stored
    // 0.
    std::optional<int> stored;
    bool on;
    // The number written back by a save, which can differ from the plain 0 or 1 that the flag
    // reads as.
    int savedAs;
};

class PlayerAudioTest : public PlayerTest, public ::testing::WithParamInterface<AudioCase> {};

TEST_P(PlayerAudioTest, StoredFlagIsOnOnlyWhenOneAndIsKeptAsStored) {
    const AudioCase& c = GetParam();
    // This has to come before MakePlayer, which loads. No flush is needed, since the player reads
    // through this same store object.
    if (c.stored) store->SetInt("Audio", *c.stored);
    Player& p = MakePlayer();
    EXPECT_EQ(p.GetAudio(), c.on);
    p.Save();
    // The number itself survives a load and save: a stored 2 reads as off but is written back as
    // 2, not as 0.
    EXPECT_EQ(store->GetInt("Audio"), c.savedAs);
}

// The names become part of the test names, where GoogleTest accepts only letters, digits and
// underscores and wants each one unique.
INSTANTIATE_TEST_SUITE_P(Flags, PlayerAudioTest,
                         ::testing::Values(AudioCase{"Absent", std::nullopt, true, 1}, AudioCase{"Off", 0, false, 0},
                                           AudioCase{"On", 1, true, 1}, AudioCase{"Two", 2, false, 2},
                                           AudioCase{"Negative", -5, false, -5}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerTest, SetAudioStoresAndSaves) {
    Player& p = MakePlayer();
    p.SetAudio(false);
    EXPECT_FALSE(p.GetAudio());
    // The fallback is the opposite of the expected value, here and two lines down, so a missing
    // key cannot pass for a stored one.
    EXPECT_EQ(PrefStore(file).GetInt("Audio", 1), 0);
    p.SetAudio(true);
    EXPECT_EQ(PrefStore(file).GetInt("Audio", 0), 1);
}

// ---- money, keys and level end ----

TEST_F(PlayerTest, SpendingRaisesNegativeAmountAndMayGoBelowZero) {
    Player& p = MakePlayer();
    std::vector<std::tuple<int, int, std::string>> seen;
    hub->MoneyChanged.Subscribe(this, "m", [&](int a, int t, std::string place) { seen.emplace_back(a, t, place); });
    p.AddMoney(30, "QuestClaim");
    // The price is not checked against the balance: 30 - 50 leaves -20. The event carries the
    // signed change, -50, together with the new total.
    p.SpendMoney(50, "SkinUnlock");
    EXPECT_EQ(p.Money, -20);
    EXPECT_EQ(store->GetInt("Money"), -20);
    EXPECT_EQ(seen, (std::vector<std::tuple<int, int, std::string>>{{30, 30, "QuestClaim"}, {-50, -20, "SkinUnlock"}}));
}

TEST_F(PlayerTest, TheBalanceStopsAtTheEndsOfIntInsteadOfWrapping) {
    Player& p = MakePlayer();
    // Only 5 is left up to the limit, so adding 10 has to stop at INT_MAX. The mirrored case below
    // takes 10 from a balance 5 above INT_MIN.
    p.Money = INT_MAX - 5;
    p.AddMoney(10, "QuestClaim");
    EXPECT_EQ(p.Money, INT_MAX);
    p.Money = INT_MIN + 5;
    p.SpendMoney(10, "SkinUnlock");
    EXPECT_EQ(p.Money, INT_MIN);
    // Negating INT_MIN has no result in an int, so the sum needs a wider type. Exactly computed,
    // INT_MIN - INT_MIN is 0; an amount first clamped to INT_MAX would give -1.
    p.SpendMoney(INT_MIN, "SkinUnlock");  // spending a negative amount adds
    EXPECT_EQ(p.Money, 0);
}

TEST_F(PlayerTest, FinishLevelRunsItsStepsInOrderAndCapsKeysOnce) {
    Player& p = MakePlayer();
    p.Level = 4;
    p.Keys = 2;
    RecordLog();
    hub->MoneyChanged.Subscribe(this, "m", [&](int amount, int total, std::string place) {
        trace.push_back("MoneyChanged " + std::to_string(amount) + " " + std::to_string(total) + " " + place);
        // The balance is updated before the event goes out, so a handler may read either the
        // member or the argument.
        EXPECT_EQ(p.Money, total);
        EXPECT_EQ(p.Level, 4);  // the level moves on only after the reward
    });
    p.KeysChanged.Subscribe(this, "k", [&](int keys) { trace.push_back("KeysChanged " + std::to_string(keys)); });
    hub->LevelFinished.Subscribe(this, "f", [&](LevelResult r) {
        // The result still names the level that was played, 4, while the player's own Level has
        // already moved on to 5.
        trace.push_back("LevelFinished " + std::to_string(r.Level));
        EXPECT_EQ(p.Level, 5);
    });
    LevelResult r;
    r.Level = 4;
    r.KilledEnemies = 4;
    r.SavedHostages = 1;
    // Two keys held plus two collected make 4, one over the limit of 3. That is what brings on the
    // warning and the cap.
    r.CollectedKeys = 2;

    // The reward is 4 enemies at 10 plus 1 hostage at 20, so 60, and the multiplier of 3 makes it
    // 180.
    p.FinishLevel(r, true);

    EXPECT_EQ(trace, (std::vector<std::string>{"log Player - Finish level:4 keys:2 multiplied True",
                                               "MoneyChanged 180 180 LevelFinishedScreen",
                                               "log Cannot have more than 3 keys", "KeysChanged 3",
                                               "LevelFinished 4"}));
    EXPECT_EQ(CountLog(Severity::Warning, "Cannot have more than 3 keys"), 1);
    EXPECT_EQ(p.Keys, 3);
    PrefStore reread(file);
    EXPECT_EQ(reread.GetInt("Level"), 5);
    EXPECT_EQ(reread.GetInt("Keys"), 3);
    EXPECT_EQ(reread.GetInt("Money"), 180);
}

TEST_F(PlayerTest, FinishLevelLogsFalseWhenNotMultiplied) {
    Player& p = MakePlayer();
    LevelResult r;
    r.Level = 0;
    r.KilledEnemies = 2;
    p.FinishLevel(r, false);
    EXPECT_EQ(CountLog(Severity::Info, "Player - Finish level:0 keys:0 multiplied False"), 1);
    EXPECT_EQ(p.Money, 20);
    // No keys were collected, so the cap isn't reached and its warning must not appear.
    EXPECT_EQ(CountLog(Severity::Warning, "Cannot have more than 3 keys"), 0);
}

TEST_F(PlayerTest, LevelRewardTable) {
    struct Case {
        int killed, saved;
        bool multiplied;
        int reward;
    };
    Player& p = MakePlayer();
    // The rows take kills, hostages and the multiplier apart: 3 x 10 = 30, 2 x 20 = 40, then both
    // together as 60, and tripled as 180.
    for (const Case& c : {Case{0, 0, false, 0}, Case{3, 0, false, 30}, Case{0, 2, false, 40}, Case{4, 1, false, 60},
                          Case{4, 1, true, 180}}) {
        LevelResult r;
        r.KilledEnemies = c.killed;
        r.SavedHostages = c.saved;
        EXPECT_EQ(p.GetRewardForFinishedLevel(r, c.multiplied), c.reward)
            << c.killed << " killed, " << c.saved << " saved, multiplied " << c.multiplied;
    }
}

TEST_F(PlayerTest, UseChestKeyStoresThePrizeAndTheSpentKey) {
    Player& p = MakePlayer();
    p.AddKeys(2);
    // No key count is -1, so if the event never came the check below would fail instead of
    // matching by chance.
    int keysAtPrize = -1;
    // The handler runs in the middle of UseChestKey and notes how many keys are left at the moment
    // of payment.
    hub->MoneyChanged.Subscribe(this, "m", [&](int, int, std::string) { keysAtPrize = p.Keys; });
    int prize = p.UseChestKey();
    EXPECT_TRUE(prize == 50 || prize == 75 || prize == 100) << prize;
    EXPECT_EQ(keysAtPrize, 2) << "the prize is paid before the key is taken";
    EXPECT_EQ(p.Money, prize);
    EXPECT_EQ(p.Keys, 1);
    // What is on disk once the call returns, with no other save after it: a kill now keeps both.
    PrefStore reread(file);
    EXPECT_EQ(reread.GetInt("Money"), prize);
    EXPECT_EQ(reread.GetInt("Keys"), 1);
}

TEST_F(PlayerTest, ChestPrizesAreDrawnFromTheWholeList) {
    Player& p = MakePlayer();
    std::set<int> prizes;
    // A fixed seed makes the run repeatable. With even odds, 60 draws from three prizes miss one
    // of them far less than once in a billion runs.
    engine::Random::Seed(7);
    for (int i = 0; i < 60; ++i) {
        // Each call spends a key, so the loop hands out a new one before every draw.
        p.Keys = 1;
        prizes.insert(p.UseChestKey());
    }
    EXPECT_EQ(prizes, (std::set<int>{50, 75, 100}));
}

TEST_F(PlayerTest, PrestigeResetsLevelAndKeysAndCountsAcrossPasses) {
    Player& p = MakePlayer();
    p.Level = 3;
    // Before the first prestige there are no passes to add, so the absolute level is simply Level.
    EXPECT_EQ(p.GetAbsoluteLevel(), 3);
    p.Level = 5;
    p.Keys = 2;
    p.Money = 90;
    p.DoPrestige();
    EXPECT_EQ(p.Level, 0);
    EXPECT_EQ(p.Keys, 0);
    EXPECT_EQ(p.Prestige, 1);
    EXPECT_EQ(p.Money, 90);
    PrefStore reread(file);
    EXPECT_EQ(reread.GetInt("Prestige"), 1);
    // The fallback of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(reread.GetInt("Level", -1), 0);
    p.Level = 3;
    EXPECT_EQ(p.GetAbsoluteLevel(), 8);  // 5 levels per pass
}

// ---- rewarded videos and prices ----

TEST_F(PlayerTest, WatchedAdRewardTable) {
    struct Case {
        int upgradeLevel;
        int percentage;
        int max;
        int reward;
    };
    // The reward is the price times the percentage, cut to the maximum: 40 % of 400 is 160 and
    // becomes 100. Fractions are dropped toward zero, so with the price of -1 a share of 99 %
    // gives -0.99 and then 0, while 250 % gives -2.5 and then -2.
    Player& p = MakePlayer();
    // Prices by upgrade level: 100, 200, 300, 400; level 5 has no price (-1).
    for (const Case& c : {Case{2, 25, 100, 50}, Case{1, 33, 100, 33}, Case{3, 7, 100, 21}, Case{4, 40, 100, 100},
                          Case{1, 125, 1000, 125}, Case{5, 25, 100, 0}, Case{5, 99, 100, 0}, Case{5, 250, 100, -2}}) {
        // The player reads the settings through its pointer, so these changes count from the next
        // call without a new player.
        settings.Ads.WatchAdPertentageFromUpgradeCost = c.percentage;
        settings.Ads.WatchAdRewardMax = c.max;
        p.SkinUpgradeLevel = c.upgradeLevel;
        EXPECT_EQ(p.GetRewardForWatchedAd(), c.reward)
            << "upgrade level " << c.upgradeLevel << ", " << c.percentage << "%, max " << c.max;
    }
}

TEST_F(PlayerTest, NoFurtherUnlockReadsMinusOneAndCannotUnlock) {
    Player& p = MakePlayer();
    p.Money = 100000;
    // The cost table ends at level 4. Beyond it the price reads -1, and a plain comparison with
    // the balance would call that affordable, so the large sum above makes sure it is ruled out.
    p.SkinUpgradeLevel = 5;
    EXPECT_EQ(p.GetRegularSkinUnlockCost(), -1);
    EXPECT_FALSE(p.CanUnlockRegularSkin());
    p.SkinUpgradeLevel = 2;
    EXPECT_EQ(p.GetRegularSkinUnlockCost(), 200);
    EXPECT_TRUE(p.CanUnlockRegularSkin());
    // One short of the 200 that level 2 costs.
    p.Money = 199;
    EXPECT_FALSE(p.CanUnlockRegularSkin());
}

TEST_F(PlayerTest, WatchedAdPaysAndReports) {
    MakeAnalytics();
    Player& p = MakePlayer();
    p.SkinUpgradeLevel = 2;
    std::string place;
    hub->MoneyChanged.Subscribe(this, "m", [&](int, int, std::string pl) { place = pl; });
    p.AdWatchedSuccesfully();
    // A quarter of the level 2 price of 200 is 50, which is below the maximum of 100 and so is
    // paid in full.
    EXPECT_EQ(p.Money, 50);
    EXPECT_EQ(place, "GemAdButton");
    EXPECT_EQ(store->GetInt("Money"), 50);
    EXPECT_EQ(CountLog(Severity::Info, "Analytics: TrackGemAdWatched 50"), 1);
}

// Every regular skin bought: the formula gives 0 (or below 0 for shares past 100 %).
TEST_F(PlayerTest, WatchedAdThatWouldPayNothingPaysAndReportsNothing) {
    // The tracker is there on purpose: without one, finding no report in the log would prove
    // nothing.
    MakeAnalytics();
    Player& p = MakePlayer();
    p.Money = 10;
    p.SkinUpgradeLevel = 5;
    // At level 5 these shares work out to 0 and -2. The second matters most, because paying it out
    // would take money from the player.
    for (int percentage : {25, 250}) {
        settings.Ads.WatchAdPertentageFromUpgradeCost = percentage;
        p.AdWatchedSuccesfully();
        EXPECT_EQ(p.Money, 10) << percentage;
    }
    EXPECT_EQ(CountLog(Severity::Info, "Analytics: TrackGemAdWatched"), 0);
}

// ---- regular skins ----

TEST_F(PlayerTest, CanUnlockRegularSkinById) {
    Player& p = MakePlayer();
    EXPECT_FALSE(p.CanUnlockRegularSkin("reg_standard_male"));  // already unlocked
    // A fresh profile has no money, yet this is true: the check by id looks at ownership, upgrade
    // level and whether the id is a regular skin, while the version without an id is the one that
    // looks at the price.
    EXPECT_TRUE(p.CanUnlockRegularSkin("reg_a"));
    EXPECT_FALSE(p.CanUnlockRegularSkin("reg_c"));  // needs upgrade level 3
    EXPECT_FALSE(p.CanUnlockRegularSkin("no_such_skin"));
    p.SkinUpgradeLevel = 3;
    EXPECT_TRUE(p.CanUnlockRegularSkin("reg_c"));
}

TEST_F(PlayerTest, RandomUnlockStepsRunInOrder) {
    MakeAnalytics();
    Player& p = MakePlayer();
    p.Money = 150;
    RecordLog();
    hub->SkinUnlocked.Subscribe(this, "u", [&](std::string id, std::string kind) {
        trace.push_back("SkinUnlocked " + id + " " + kind);
        // A handler of SkinUnlocked can already rely on the skin being owned and on the raised
        // level. The money is taken only later, as the trace below shows.
        EXPECT_TRUE(p.IsSkinUnlocked(id));
        EXPECT_EQ(p.SkinUpgradeLevel, 2);
    });
    hub->ActiveSkinChanged.Subscribe(this, "a", [&](std::string id) { trace.push_back("ActiveSkinChanged " + id); });
    hub->MoneyChanged.Subscribe(this, "m", [&](int amount, int total, std::string place) {
        trace.push_back("MoneyChanged " + std::to_string(amount) + " " + std::to_string(total) + " " + place);
    });

    std::optional<std::string> id = p.UnlockRandomRegularSkin();

    ASSERT_TRUE(id);
    // The 100 paid is the price at level 1, although the level is already 2 when the money event
    // goes out. The price therefore has to be fixed before the level is raised. From 150 this
    // leaves 50.
    EXPECT_EQ(trace, (std::vector<std::string>{"SkinUnlocked " + *id + " regular", "ActiveSkinChanged " + *id,
                                               "MoneyChanged -100 50 SkinUnlock",
                                               "log Analytics: TrackRandomSkinUnlocked " + *id + " 100",
                                               "log Reguler Skin " + *id + " unlocked - SkinUpgradeLevel is 2"}));
    EXPECT_EQ(p.ActiveSkin, *id);
    PrefStore reread(file);
    EXPECT_EQ(reread.GetInt("SkinUpgradeLevel"), 2);
    EXPECT_EQ(reread.GetString("ActiveSkin"), *id);
    EXPECT_EQ(reread.GetInt("Money"), 50);
}

TEST_F(PlayerTest, RandomUnlockDrawsOnlyFromEligibleSkins) {
    Player& p = MakePlayer();
    std::set<std::string> firstDraws;
    for (uint64_t seed = 1; seed <= 24; ++seed) {
        store->DeleteAll();
        // With the store emptied, loading returns the player to the defaults. Otherwise the skin
        // from the previous round would still be owned and the draw would no longer be a first
        // one.
        p.Load();
        engine::Random::Seed(seed);
        // The balance is 0 in each round and the unlock still goes through: this call doesn't ask
        // whether the player can pay. CanUnlockRegularSkin() without an id is the check for that.
        firstDraws.insert(p.UnlockRandomRegularSkin().value_or(""));
    }
    // reg_c needs upgrade level 3 and the starting skin is already owned.
    EXPECT_EQ(firstDraws, (std::set<std::string>{"reg_a", "reg_b"}));
}

TEST_F(PlayerTest, RandomUnlockWalksUpTheLevelsThenFindsNothing) {
    Player& p = MakePlayer();
    p.Money = 1000;
    std::string first = p.UnlockRandomRegularSkin().value_or("none");
    std::string second = p.UnlockRandomRegularSkin().value_or("none");
    EXPECT_EQ((std::set<std::string>{first, second}), (std::set<std::string>{"reg_a", "reg_b"}));
    // Two unlocks have raised the level to 3, where reg_c becomes eligible. It is the only skin
    // left, so the result is certain without a seed.
    EXPECT_EQ(p.UnlockRandomRegularSkin(), "reg_c");
    EXPECT_EQ(p.SkinUpgradeLevel, 4);
    // The prices of levels 1, 2 and 3 were paid: 1000 - 100 - 200 - 300 = 400.
    EXPECT_EQ(p.Money, 400);

    // Level 4 still has a price but every skin is owned: nothing may change.
    int events = 0;
    hub->SkinUnlocked.Subscribe(this, "u", [&](std::string, std::string) { ++events; });
    hub->MoneyChanged.Subscribe(this, "m", [&](int, int, std::string) { ++events; });
    hub->ActiveSkinChanged.Subscribe(this, "a", [&](std::string) { ++events; });
    p.Level = 2;  // unsaved, to show no save happens
    EXPECT_EQ(p.UnlockRandomRegularSkin(), std::nullopt);
    EXPECT_EQ(events, 0);
    EXPECT_EQ(p.SkinUpgradeLevel, 4);
    EXPECT_EQ(p.Money, 400);
    EXPECT_EQ(p.ActiveSkin, "reg_c");
    // The earlier unlocks saved Level as 0. A save during the failed call would have replaced it
    // with 2.
    EXPECT_EQ(store->GetInt("Level"), 0);
}

TEST_F(PlayerTest, SetActiveSkinDoesNotCheckOwnership) {
    Player& p = MakePlayer();
    std::string seen;
    hub->ActiveSkinChanged.Subscribe(this, "a", [&](std::string id) { seen = id; });
    p.SetActiveSkin("prem_b");
    EXPECT_EQ(seen, "prem_b");
    // Wearing a skin doesn't add it to the owned ones, so the two can differ, in the stored
    // profile as well.
    EXPECT_FALSE(p.IsSkinUnlocked("prem_b"));
    EXPECT_EQ(store->GetString("ActiveSkin"), "prem_b");
}

// ---- premium skins ----

TEST_F(PlayerTest, PremiumSkinUnlocksOnceAtItsCost) {
    Player& p = MakePlayer();
    std::vector<std::string> seen;
    hub->PremiumSkinChangedCounter.Subscribe(this, "c", [&](std::string id, int counter, int total) {
        seen.push_back(id + " " + std::to_string(counter) + "/" + std::to_string(total));
    });
    hub->SkinUnlocked.Subscribe(this, "u", [&](std::string id, std::string kind) {
        seen.push_back("unlocked " + id + " " + kind);
        EXPECT_TRUE(p.IsSkinUnlocked(id));
    });

    p.IncreasePremiumSkinCounter("prem_a");
    p.IncreasePremiumSkinCounter("prem_a");
    EXPECT_FALSE(p.IsSkinUnlocked("prem_a"));
    EXPECT_EQ(p.GetPremiumSkinCounter("prem_a"), 2);
    // The third step reaches the cost of 3. The counter event comes first, then the unlock, and
    // the skin is put on straight away.
    p.IncreasePremiumSkinCounter("prem_a");
    EXPECT_TRUE(p.IsSkinUnlocked("prem_a"));
    EXPECT_EQ(p.ActiveSkin, "prem_a");

    // Another skin is put on first, so that if the fourth step repeated the unlock it would show
    // as a change of the active skin.
    p.SetActiveSkin("reg_standard_male");
    p.IncreasePremiumSkinCounter("prem_a");
    // Counting goes on past the cost, 4 of 3, but the unlock isn't announced a second time.
    EXPECT_EQ(p.GetPremiumSkinCounter("prem_a"), 4);
    EXPECT_EQ(p.ActiveSkin, "reg_standard_male");
    EXPECT_EQ(seen, (std::vector<std::string>{"prem_a 1/3", "prem_a 2/3", "prem_a 3/3", "unlocked prem_a premimum",
                                              "prem_a 4/3"}));
    EXPECT_EQ(store->GetString("PremiumSkins"), R"([{"Id":"prem_a","Counter":4}])");
}

// A stored counter at or past the cost (a cost lowered since, an older or edited profile) is an
// earned skin: unlocked at load, logged, not worn; below the cost it stays locked.
TEST_F(PlayerTest, StoredPremiumCounterAtOrPastItsCostIsUnlockedAtLoad) {
    struct Case {
        int counter;  // prem_a costs 3
        bool unlocked;
    };
    for (const Case& c : {Case{2, false}, Case{3, true}, Case{5, true}}) {
        SCOPED_TRACE(c.counter);
        Log::Clear();
        store->SetString("PremiumSkins", R"([{"Id":"prem_a","Counter":)" + std::to_string(c.counter) + "}]");
        // Reset in each round, because the save at the end of an unlocked round writes prem_a into
        // this list and the next round would then start with it owned.
        store->SetString("Skins", R"(["reg_standard_male"])");
        // Restart opens a new store on the file, so values that were only set in memory would be
        // lost.
        store->Flush();
        Player& p = Restart();
        EXPECT_EQ(p.IsSkinUnlocked("prem_a"), c.unlocked);
        EXPECT_EQ(p.ActiveSkin, "reg_standard_male");
        EXPECT_EQ(p.GetPremiumSkinCounter("prem_a"), c.counter) << "the count is kept as stored";
        EXPECT_EQ(Log::Count("Player - premium skin prem_a has " + std::to_string(c.counter) + " of 3 videos, unlocked"),
                  c.unlocked ? 1 : 0);
        // Shows that an unlock found while loading is part of the owned list that gets written,
        // and not just an answer worked out from the counter.
        p.Save();
        EXPECT_EQ(store->GetString("Skins").find("prem_a") != std::string::npos, c.unlocked);
    }
}

TEST_F(PlayerTest, PremiumCounterIgnoresIdsThatAreNotPremium) {
    Player& p = MakePlayer();
    // A known skin of the wrong kind and an unknown id are treated alike: no state is created,
    // nothing is saved, and the counter reads 0.
    p.IncreasePremiumSkinCounter("reg_a");
    p.IncreasePremiumSkinCounter("nothing");
    EXPECT_TRUE(p.PremiumSkinStates.empty());
    EXPECT_EQ(p.GetPremiumSkinCounter("reg_a"), 0);
    EXPECT_FALSE(store->HasKey("PremiumSkins"));
}

TEST_F(PlayerTest, PremiumStatesKeepTheOrderFirstTouched) {
    Player& p = MakePlayer();
    p.IncreasePremiumSkinCounter("prem_b");
    p.IncreasePremiumSkinCounter("prem_a");
    p.IncreasePremiumSkinCounter("prem_b");
    // A repeated step raises the existing entry in place, so prem_b stays first. The order follows
    // the first touch, not the id or the count.
    EXPECT_EQ(p.PremiumSkinStates, (std::vector<Vantor::PremiumSkinState>{{"prem_b", 2}, {"prem_a", 1}}));
}

TEST_F(PlayerTest, RestartKeepsPremiumProgress) {
    Player& p = MakePlayer();
    p.IncreasePremiumSkinCounter("prem_a");
    p.IncreasePremiumSkinCounter("prem_a");
    Player& again = Restart();
    EXPECT_EQ(Player::Instance, &again);
    EXPECT_EQ(again.GetPremiumSkinCounter("prem_a"), 2);
    EXPECT_FALSE(again.IsSkinUnlocked("prem_a"));
    // The two stored steps plus this one reach the cost of 3, so progress made before and after a
    // restart adds up.
    again.IncreasePremiumSkinCounter("prem_a");
    EXPECT_TRUE(again.IsSkinUnlocked("prem_a"));
}

// ---- quest slots ----

TEST_F(PlayerTest, RemoveQuestKeepsTheSlotAndLookupsSkipEmptySlots) {
    Player& p = MakePlayer();
    p.SetQuest(QuestState{"kill", 1}, 0);
    p.SetQuest(QuestState{"save", 0}, 1);
    p.SetQuest(QuestState{"gems", 3}, 2);
    // The slot is emptied, not erased. The other quests keep their indexes, which the stored text
    // below shows with a null in first place.
    p.RemoveQuest("kill");
    ASSERT_EQ(p.GetQuestCount(), 3);
    EXPECT_EQ(p.GetQuest(0), nullptr);
    EXPECT_EQ(p.GetQuest("kill"), nullptr);
    ASSERT_NE(p.GetQuest("gems"), nullptr);
    // Both lookups return the address of the same slot, not a copy, so a change made through one
    // is seen through the other.
    EXPECT_EQ(p.GetQuest("gems"), p.GetQuest(2));
    EXPECT_EQ(store->GetString("Quests"),
              R"([null,{"QuestId":"save","Counter":0},{"QuestId":"gems","Counter":3}])");

    // Progress goes through the slot itself.
    p.GetQuest("gems")->Counter += 2;
    EXPECT_EQ(p.Quests[2]->Counter, 5);
}

TEST_F(PlayerTest, RemovingAnUnknownQuestChangesNothing) {
    Player& p = MakePlayer();
    p.SetQuest(QuestState{"kill", 1}, 1);
    p.Level = 3;  // unsaved, to show no save happens
    p.RemoveQuest("missing");
    EXPECT_EQ(p.GetQuest(1)->QuestId, "kill");
    // SetQuest saved the profile while Level was 0. A save by RemoveQuest would have written the
    // 3.
    EXPECT_EQ(store->GetInt("Level"), 0);
}

TEST_F(PlayerTest, SetQuestOutsideTheSlotsIsRefused) {
    Player& p = MakePlayer();
    // Valid slots are 0 to 2, so this is the first index past the end, and the next call tries the
    // one before the start.
    p.SetQuest(QuestState{"kill", 0}, 3);
    p.SetQuest(QuestState{"kill", 0}, -1);
    EXPECT_EQ(p.GetQuestCount(), 3);
    EXPECT_EQ(p.GetQuest("kill"), nullptr);
    // Reading outside the slots gives the same null as an empty slot, so callers need a single
    // check.
    EXPECT_EQ(p.GetQuest(3), nullptr);
    EXPECT_EQ(CountLog(Severity::Error, "quest slot"), 2);
}

TEST_F(PlayerTest, FilterAndExistSeeEmptySlotsToo) {
    Player& p = MakePlayer();
    p.SetQuest(QuestState{"kill", 4}, 1);
    int nulls = 0;
    // The filter gets one call per slot, with null for an empty one, and accepted nulls are part
    // of the result: one quest and two nulls make three.
    auto all = p.FilterQuests([&](const QuestState* q) {
        if (!q) ++nulls;
        return true;
    });
    EXPECT_EQ(all.size(), 3u);
    EXPECT_EQ(nulls, 2);
    // The test for null has to come first, because two of the three slots have no quest to read
    // Counter from.
    auto counting = p.FilterQuests([](const QuestState* q) { return q && q->Counter > 2; });
    ASSERT_EQ(counting.size(), 1u);
    EXPECT_EQ(counting[0], p.GetQuest(1));
    EXPECT_TRUE(p.ExistQuest([](const QuestState* q) { return q && q->QuestId == "kill"; }));
    EXPECT_FALSE(p.ExistQuest([](const QuestState* q) { return q && q->QuestId == "save"; }));
}

// A shorter stored list keeps its length; a longer one keeps its quests first, up to the three
// slots, and names what it dropped.
TEST_F(PlayerTest, StoredQuestListKeepsItsLengthUpToTheSlotCount) {
    struct Case {
        const char* stored;
        const char* loaded;
        const char* logged;  // "" when nothing is dropped
    };
    const std::string q = R"({"QuestId":"kill","Counter":1})";
    // When the list is too long, quests move forward over the empty slots: a, null, b, c, d
    // becomes a, b, c and loses d. Four slots with one quest in the last keep that quest, so
    // nothing is reported as lost. An empty list becomes three empty slots.
    for (const Case& c :
         {Case{R"([{"QuestId":"kill","Counter":1}])", R"([{"QuestId":"kill","Counter":1}])", ""},
          Case{"[]", "[null,null,null]", ""},
          Case{R"([null,null,null,{"QuestId":"kill","Counter":1}])", R"([{"QuestId":"kill","Counter":1},null,null])",
               "Player - stored \"Quests\" has 4 slots, keeping 3; quests dropped: none"},
          Case{R"([{"QuestId":"a","Counter":1},null,{"QuestId":"b","Counter":2},{"QuestId":"c","Counter":3},{"QuestId":"d","Counter":4}])",
               R"([{"QuestId":"a","Counter":1},{"QuestId":"b","Counter":2},{"QuestId":"c","Counter":3}])",
               "Player - stored \"Quests\" has 5 slots, keeping 3; quests dropped: d"}}) {
        SCOPED_TRACE(c.stored);
        Log::Clear();
        store->SetString("Quests", c.stored);
        store->Flush();
        Player& p = Restart();
        // The expected count is the length of the expected text, so the list with a single quest
        // is meant to stay at one slot.
        EXPECT_EQ(p.GetQuestCount(), static_cast<int>(nlohmann::json::parse(c.loaded).size()));
        p.Save();
        EXPECT_EQ(store->GetString("Quests"), c.loaded);
        // The first character tells whether a message is expected; for an empty text it is the
        // terminator, which counts as false.
        EXPECT_EQ(CountLog(Severity::Error, "\"Quests\" has"), *c.logged ? 1 : 0);
        if (*c.logged) EXPECT_EQ(Log::Count(c.logged), 1);
    }
}

TEST_F(PlayerTest, AHugeStoredQuestListNamesOnlyAFewOfWhatItDrops) {
    nlohmann::json many = nlohmann::json::array();
    // Ten real quests in front of a very long tail of nulls. The first three are kept, q3 to q7
    // are named, and q8 and q9 are the "2 more". The nulls aren't counted as dropped, and the
    // message stays short whatever the length of the list.
    for (int i = 0; i < 10; ++i) many.push_back({{"QuestId", "q" + std::to_string(i)}, {"Counter", i}});
    while (many.size() < 200000) many.push_back(nullptr);
    store->SetString("Quests", many.dump());
    store->Flush();
    Player& p = Restart();
    ASSERT_EQ(p.GetQuestCount(), 3);
    ASSERT_NE(p.GetQuest(2), nullptr);
    EXPECT_EQ(p.GetQuest(2)->QuestId, "q2");
    EXPECT_EQ(Log::Count("Player - stored \"Quests\" has 200000 slots, keeping 3; quests dropped: q3, q4, q5, q6, q7 "
                         "and 2 more"),
              1);
}

// A newer profile with one count the rules never write (a hand edit, an older build) is
// repaired where it stands; the previous copy, older progress, is not loaded in its place.
TEST_F(PlayerTest, ACountOutOfRangeIsRepairedInTheNewerFileNotReplacedByThePreviousCopy) {
    struct Case {
        const char* key;
        int stored, repaired;
    };
    // Each value goes to the nearest one allowed: 4 keys become 3, negative counts become 0, an
    // upgrade level of 0 becomes 1, and INT_MIN moves up by one.
    for (const Case& c : {Case{"Keys", 4, 3}, Case{"Keys", -1, 0}, Case{"Level", -2, 0}, Case{"Prestige", -3, 0},
                          Case{"SkinUpgradeLevel", 0, 1}, Case{"Money", INT_MIN, -INT_MAX}}) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.stored));
        nlohmann::json newer{{"Level", 4}, {"Money", 1000}, {"Prestige", 1}, {"SkinUpgradeLevel", 2}};
        // Replaces a value of the base profile or, for Keys, adds one that it lacks.
        newer[c.key] = c.stored;
        // Written past the store, straight to the file. The temporary stream closes at the end of
        // the statement, so the content is complete before the new store opens it.
        std::ofstream(file) << newer.dump();
        // Given different numbers on purpose: if this copy were loaded instead, Level would be 2
        // and Money 0, and the comparison below would fail.
        std::ofstream(file.string() + PrefStore::kPreviousSuffix) << nlohmann::json{{"Level", 2}, {"Money", 0}}.dump();
        Log::Clear();
        if (playerNode) world->DestroyImmediate(playerNode);
        // Restart isn't used here because it opens the store without this check. With it, the test
        // also covers that the check lets a count out of range through, leaving the repair to the
        // player's load.
        store = std::make_unique<PrefStore>(file, Player::StoredProfileProblem);
        Player& p = MakePlayer();
        const std::map<std::string, int> loaded{{"Level", p.Level}, {"Money", p.Money}, {"Keys", p.Keys},
                                                {"Prestige", p.Prestige}, {"SkinUpgradeLevel", p.SkinUpgradeLevel}};
        // Goes through the keys of the newer file: the bad one must hold its repaired value and
        // the others exactly what was stored.
        for (auto& [key, value] : newer.items())
            EXPECT_EQ(loaded.at(key), key == c.key ? c.repaired : value.get<int>()) << key;
        EXPECT_EQ(CountLog(Severity::Error, std::string("Player - stored \"") + c.key + "\" is out of range (" +
                                                std::to_string(c.stored) + "), using " + std::to_string(c.repaired)),
                  1);
        EXPECT_EQ(CountLog(Severity::Error, "loaded the previous copy"), 0);
        for (auto& e : fs::directory_iterator(dir))
            EXPECT_EQ(e.path().filename().string().find(".corrupt-"), std::string::npos) << "nothing moved aside";
    }
}

// ---- unreadable stored values ----

struct BadJsonCase {
    const char* name;
    const char* key;
    const char* stored;
    // The words that follow the quoted key in the error line, which tell text that doesn't parse
    // from JSON of the wrong shape.
    const char* problem;
};

class PlayerBadJsonTest : public PlayerTest, public ::testing::WithParamInterface<BadJsonCase> {};

TEST_P(PlayerBadJsonTest, KeyFallsBackToItsDefaultAndTheRestLoads) {
    const BadJsonCase& c = GetParam();
    store->SetInt("Money", 40);
    store->SetString("Skins", R"(["reg_standard_male","reg_a"])");
    store->SetString("Quests", R"([{"QuestId":"kill","Counter":2},null])");
    store->SetString("PremiumSkins", R"([{"Id":"prem_b","Counter":1}])");
    // Overwrites one of the good values above. The other keys stay readable, so the test can show
    // that one bad key doesn't spoil the rest.
    store->SetString(c.key, c.stored);

    Player& p = MakePlayer();

    EXPECT_EQ(CountLog(Severity::Error, std::string("\"") + c.key + "\" " + c.problem), 1);
    EXPECT_EQ(p.Money, 40);
    std::string key = c.key;
    EXPECT_EQ(p.IsSkinUnlocked("reg_a"), key != "Skins");
    // True for each case: the starting skin is in the stored list and also in the default that
    // replaces a bad one.
    EXPECT_TRUE(p.IsSkinUnlocked("reg_standard_male"));
    // The stored list has two slots and keeps that length. Only when it can't be read does the
    // default of three empty slots take its place.
    EXPECT_EQ(p.GetQuestCount(), key == "Quests" ? 3 : 2);
    EXPECT_EQ(p.GetQuest("kill") != nullptr, key != "Quests");
    EXPECT_EQ(p.GetPremiumSkinCounter("prem_b"), key == "PremiumSkins" ? 0 : 1);

    // Play goes on and the next save writes the key in its proper form again.
    p.AddMoney(1, "QuestClaim");
    // With exceptions switched off, parse returns a discarded value for bad text, so this shows
    // that the save made by AddMoney replaced the broken entry.
    EXPECT_FALSE(nlohmann::json::parse(store->GetString(c.key), nullptr, false).is_discarded());
}

// The wrong shapes are texts that parse but don't fit: 1.5 isn't a whole number, 9999999999 is
// beyond the int limit of 2147483647, and "1" is text. A null entry is refused for PremiumSkins,
// while in Quests it stands for an empty slot.
INSTANTIATE_TEST_SUITE_P(
    Keys, PlayerBadJsonTest,
    ::testing::Values(BadJsonCase{"SkinsNotJson", "Skins", "[\"reg_a\"", "is not valid JSON"},
                      BadJsonCase{"SkinsObject", "Skins", R"({"reg_a":1})", "has the wrong shape"},
                      BadJsonCase{"SkinsNumbers", "Skins", "[1,2]", "has the wrong shape"},
                      BadJsonCase{"QuestsNotJson", "Quests", "nul", "is not valid JSON"},
                      BadJsonCase{"QuestsEmptyText", "Quests", "", "is not valid JSON"},
                      BadJsonCase{"QuestsIdNotString", "Quests", R"([{"QuestId":5,"Counter":1}])",
                                  "has the wrong shape"},
                      BadJsonCase{"QuestsNoCounter", "Quests", R"([{"QuestId":"kill"}])", "has the wrong shape"},
                      BadJsonCase{"QuestsFractionalCounter", "Quests", R"([{"QuestId":"kill","Counter":1.5}])",
                                  "has the wrong shape"},
                      BadJsonCase{"PremiumNotJson", "PremiumSkins", "[{]", "is not valid JSON"},
                      BadJsonCase{"PremiumNullEntry", "PremiumSkins", "[null]", "has the wrong shape"},
                      BadJsonCase{"PremiumCounterText", "PremiumSkins", R"([{"Id":"prem_b","Counter":"1"}])",
                                  "has the wrong shape"},
                      BadJsonCase{"PremiumCounterHuge", "PremiumSkins", R"([{"Id":"prem_b","Counter":9999999999}])",
                                  "has the wrong shape"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
