// The quest manager among the lasting services, built in code: a profile on its own store, the
// hub, analytics with a recording sink, and the ad facade over a back end the test answers.
#include "game/progression/QuestManager.h"

#include <gtest/gtest.h>

#include <climits>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"
#include "game/model/Platform.h"
#include "game/model/Player.h"
#include "game/model/VantorEvents.h"
#include "game/services/AdManager.h"
#include "game/services/AnTracker.h"
#include "tests/support/TestDir.h"

namespace {

namespace fs = std::filesystem;
using namespace Vantor;
using Vantor::Quests::QuestDefinition;
using Vantor::Quests::QuestManager;
using Vantor::Quests::QuestState;
using Vantor::Quests::QuestType;
using Strings = std::vector<std::string>;

// Builds a catalogue entry. Value is the count that completes the quest, and the defaults make it
// pay 50 and be open from level 0.
QuestDefinition Quest(const std::string& id, QuestType type, int value, int reward = 50, int minLevel = 0,
                      bool disabled = false) {
    QuestDefinition q;
    q.Id = id;
    q.Type = type;
    q.Value = value;
    q.Reward = reward;
    q.MinLevel = minLevel;
    q.Disabled = disabled;
    return q;
}

// For a premium skin the cost is the number of counter steps to its unlock, so a cost of 1 needs a
// single IncreasePremiumSkinCounter.
SkinDefinition Skin(const std::string& id, int cost = 0) {
    SkinDefinition s;
    s.Id = id;
    s.Cost = cost;
    return s;
}

// Videos end when the test says so, the way a player closes one.
class ScriptedAds : public AdImplementation {
public:
    // Callbacks of videos still playing, oldest first. End removes them one by one, while places
    // keeps an entry for each video ever asked for, so its length shows how many were requested.
    std::vector<AdCallback> open;
    Strings places;
    bool ready = true;
    void Initialize() override {}
    bool IsAvailable(AdType) override { return ready; }
    void ShowAd(AdType, AdCallback onResult, const std::string& place) override {
        open.push_back(std::move(onResult));
        places.push_back(place);
    }
    void DisplayBanner() override {}
    void HideBanner() override {}
    // Closes the oldest open video with the given result. The callback is taken out of the list
    // before it is called, so a callback that asks for another video can add to the list without
    // disturbing the one that is running.
    void End(AdStatus status) {
        ASSERT_FALSE(open.empty());
        AdCallback cb = std::move(open.front());
        open.erase(open.begin());
        cb(AdResult(status, status == AdStatus::Failed ? "no fill" : ""));
    }
};

// Records claims as "id reward" and ignores the other events. The list belongs to the fixture and
// is only pointed to, so it must outlive the tracker that holds this sink.
struct QuestClaimSink : AnTrackerImplementation {
    Strings* claims;
    explicit QuestClaimSink(Strings* claims) : claims(claims) {}
    void Initialize() override {}
    void TrackLevelComplete(int) override {}
    void TrackLevelFailed(int) override {}
    void TrackLevelStarted(int) override {}
    void TutorialFinished() override {}
    void TrackAdOffer(const std::string&) override {}
    void TrackAdStart(const std::string&) override {}
    void TrackAdCompleted(const std::string&) override {}
    void TrackAdSkipped(const std::string&) override {}
    void TrackAdFailed(const std::string&) override {}
    void TrackAdFailedToShow(AdType, const std::string&) override {}
    void TrackRandomSkinUnlocked(const std::string&, int) override {}
    void TrackGemAdWatched(int) override {}
    void TrackQuestClaimed(const std::string& questId, int reward) override {
        claims->push_back(questId + " " + std::to_string(reward));
    }
};

class QuestManagerTest : public ::testing::Test {
protected:
    // Tests with several cases call TearDown and SetUp themselves between cases, so whatever one
    // case can leave behind must be reset here. The service pointers are not: they are stale until
    // the next Start.
    void SetUp() override {
        dir = vantor::test::FreshTestDir("vantor_quests");
        store = std::make_unique<engine::PrefStore>(dir / engine::PrefStore::kFileName);
        // This pointer is static and outlives a test, so it is cleared to keep an earlier test's
        // store from being reached through it.
        Platform::prefs = nullptr;
        // Some tests count log lines, and entries from an earlier test would be counted with
        // theirs.
        engine::Log::Clear();
        engine::Random::Seed(1);
        claims.clear();
        trace.clear();
        world = std::make_unique<engine::World>();
        settings.RewardForKilledEnemy = 10;
        settings.RewardForSavedHostage = 20;
        settings.AdRewardMultiplier = 3;
        // With a single prize the chest pays 100 whatever the draw.
        settings.Levels.PrizeRewards = {100};
        // Five levels allow a stored Level of up to 5, the value at which the quest with a minimum
        // level of 5 is tried.
        settings.Levels.Levels.resize(5);
        settings.Skins.RegularSkins = {Skin("reg_standard_male"), Skin("reg_other")};
        settings.Skins.PremiumSkins = {Skin("prem_one", 1)};
        settings.Skins.RegularSkinsUnlockCosts = {0, 10, 20};
        settings.Ads.WatchAdRewardMax = 100;
        settings.Ads.WatchAdPertentageFromUpgradeCost = 1000;  // 10 gems of price: the full 100
    }
    void TearDown() override {
        // The player in the world holds a plain pointer to the store, so the world has to go
        // first.
        world.reset();
        store.reset();
        std::error_code ec;
        fs::remove_all(dir, ec);
        // Unlike remove_all, this removes the parent only when it is empty, so directories of
        // other tests stay. The error code keeps a refusal from throwing.
        fs::remove(dir.parent_path(), ec);
    }

    // Puts a component on a new root node and adds the node to the scene. The caller fills in the
    // component's fields beforehand, so they are set when it enters the world. The world owns it,
    // and the returned pointer is good only until TearDown.
    template <class T>
    T* Service(const std::string& name, std::unique_ptr<T> component) {
        auto node = std::make_unique<engine::Node>(name);
        T* raw = static_cast<T*>(node->AddComponent(std::move(component)));
        world->ActiveScene().AddRoot(std::move(node));
        return raw;
    }

    // The lasting services in start-up order, the quest manager last; `stored` is the profile's
    // "Quests" entry, if any.
    void Start(std::vector<QuestDefinition> catalogue, int slots, int level = 0, const std::string& stored = "") {
        settings.Quests.List = std::move(catalogue);
        settings.Quests.MaxConcurrentQuests = slots;
        // The profile entries go into the store before the Player exists, because it reads them
        // when it starts.
        store->SetInt("Level", level);
        if (!stored.empty()) store->SetString("Quests", stored);
        hub = Service("VantorEvents", std::make_unique<VantorEvents>());
        auto tracker = std::make_unique<AnTracker>();
        tracker->trackers.push_back(std::make_unique<QuestClaimSink>(&claims));
        Service("AnTracker", std::move(tracker));
        backEnd = Service("AdBackEnd", std::make_unique<ScriptedAds>());
        auto ads = std::make_unique<AdManager>();
        ads->adImplementation = backEnd;
        Service("AdManager", std::move(ads));
        auto p = std::make_unique<Player>();
        p->gameSettings = &settings;
        p->events = hub;
        p->store = store.get();
        player = Service("Player", std::move(p));
        auto q = std::make_unique<QuestManager>();
        q->settings = &settings.Quests;
        quests = Service("QuestManager", std::move(q));
        // The trace subscribes after the quest manager is in place, so the manager's handlers run
        // first and the events they raise are recorded ahead of the one being handled.
        hub->MoneyChanged.Subscribe(this, "money", [this](int amount, int, std::string place) {
            trace.push_back("money " + std::to_string(amount) + " " + place);
        });
        hub->QuestUpdated.Subscribe(this, "updated", [this](std::string id) { trace.push_back("updated " + id); });
        hub->QuestClaimed.Subscribe(this, "claimed", [this](std::string id) { trace.push_back("claimed " + id); });
        hub->QuestAdded.Subscribe(this, "added", [this](std::string id, int i) {
            trace.push_back("added " + id + " " + std::to_string(i));
        });
    }

    // Slot contents as "id:counter", "-" for an empty slot.
    Strings Slots() {
        Strings out;
        for (int i = 0; i < player->GetQuestCount(); ++i) {
            const QuestState* q = player->GetQuest(i);
            out.push_back(q ? q->QuestId + ":" + std::to_string(q->Counter) : "-");
        }
        return out;
    }
    // Gives -1 for a quest in no slot, which keeps it apart from a held quest whose counter is
    // still 0.
    int Counter(const std::string& id) {
        const QuestState* q = player->GetQuest(id);
        return q ? q->Counter : -1;
    }

    fs::path dir;
    std::unique_ptr<engine::PrefStore> store;
    std::unique_ptr<engine::World> world;
    // Player and QuestManager point into these settings. They are declared after the world and
    // would be destroyed before it, so TearDown has to reset the world explicitly.
    GameSettings settings;
    VantorEvents* hub = nullptr;
    ScriptedAds* backEnd = nullptr;
    Player* player = nullptr;
    QuestManager* quests = nullptr;
    Strings claims, trace;
};

// One quest of every kind a level feeds, each in its own slot.
std::vector<QuestDefinition> LevelKinds() {
    // The targets lie above what one level of the test brings, for example 60 of 500 gems and 4 of
    // 10 kills, so no quest is completed on the way.
    return {Quest("gems", QuestType::CollectGems, 500),       Quest("kills", QuestType::KilledEnemies, 10),
            Quest("levels", QuestType::CompleteLevels, 5),    Quest("unhurt", QuestType::CompleteLevelWithNoDamage, 5),
            Quest("unseen", QuestType::CompleteLevelWithoutBeingSpotted, 5),
            Quest("hostages", QuestType::SaveHostages, 5)};
}

// A won level in which all enemies were killed and all hostages saved, so totals and results are
// equal.
LevelResult Won(int kills, int saved, bool spotted, bool hit) {
    LevelResult r;
    r.TotalEnemies = r.KilledEnemies = kills;
    r.TotalHostages = r.SavedHostages = saved;
    r.Spotted = spotted;
    r.WasVantorHit = hit;
    return r;
}

TEST_F(QuestManagerTest, CollectedLevelAdvancesEveryKindItFeedsTheGemQuestFirst) {
    struct Case {
        bool spotted, hit;
        // The expected counters: being spotted holds back only the unseen quest, being hit only
        // the unhurt one.
        int unseen, unhurt;
    } cases[] = {{false, false, 1, 1}, {true, false, 0, 1}, {false, true, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.spotted) + std::to_string(c.hit));
        TearDown();
        SetUp();
        // Six slots for six kinds, so each quest is held whatever order the draw puts them in.
        Start(LevelKinds(), 6);
        trace.clear();
        player->FinishLevel(Won(4, 1, c.spotted, c.hit), false);  // 4 x 10 + 1 x 20 gems
        EXPECT_EQ(Counter("gems"), 60);
        EXPECT_EQ(Counter("levels"), 1);
        EXPECT_EQ(Counter("unseen"), c.unseen);
        EXPECT_EQ(Counter("unhurt"), c.unhurt);
        EXPECT_EQ(Counter("kills"), 4);
        EXPECT_EQ(Counter("hostages"), 1);
        // The manager subscribed first, so the gem quest moves inside the reward's announcement.
        Strings expected{"updated gems", "money 60 LevelFinishedScreen", "updated levels"};
        // A quest that made no progress announces no update, so its line is absent from the trace
        // and not merely unchanged.
        if (c.unseen) expected.push_back("updated unseen");
        if (c.unhurt) expected.push_back("updated unhurt");
        expected.insert(expected.end(), {"updated kills", "updated hostages"});
        EXPECT_EQ(trace, expected);
        // The manager does not save; the profile's own save after the event stores the counters.
        engine::PrefStore reread(dir / engine::PrefStore::kFileName);
        // A second store opened on the same file sees only what reached the disk. A counter of 4
        // there shows that the save came after the quests were updated.
        EXPECT_NE(reread.GetString("Quests").find(R"({"QuestId":"kills","Counter":4})"), std::string::npos)
            << reread.GetString("Quests");
    }
}

TEST_F(QuestManagerTest, OnlyLevelRewardsCountAsCollectedGems) {
    Start({Quest("gems", QuestType::CollectGems, 1000)}, 1);
    // Set directly, so that there is a key for the chest to take.
    player->Keys = 1;
    player->UseChestKey();                    // 100 from the chest
    player->AdWatchedSuccesfully();           // 100 from the gem video
    player->AddMoney(100, "QuestClaim");      // a claimed quest's pay
    player->SpendMoney(50, "SkinUnlock");
    // Three payments of 100 less the 50 spent. The balance moves each time while the gem quest
    // stays at 0.
    EXPECT_EQ(player->Money, 250);
    EXPECT_EQ(Counter("gems"), 0);
    // Two kills at 10 make 20, and the multiplier of 3 makes 60. The quest counts the amount paid,
    // not the amount before the video.
    player->FinishLevel(Won(2, 0, true, true), true);  // 20 gems, tripled by the video
    EXPECT_EQ(Counter("gems"), 60);
}

TEST_F(QuestManagerTest, RegularDrawAndPremiumUnlockEachCountAsAnUnlockedSkin) {
    Start({Quest("skins", QuestType::UnlockSkin, 3)}, 1);
    // Enough for the regular draw, which is paid for in gems.
    player->Money = 100;
    ASSERT_TRUE(player->UnlockRandomRegularSkin().has_value());
    EXPECT_EQ(Counter("skins"), 1);
    player->IncreasePremiumSkinCounter("prem_one");
    EXPECT_TRUE(player->IsSkinUnlocked("prem_one"));
    EXPECT_EQ(Counter("skins"), 2);
}

TEST_F(QuestManagerTest, SlotsGetOneQuestPerKindFromTheLevelOnAndNoDisabledOne) {
    // Made anew for each start, because Start takes the list over. It holds two quests of one
    // kind, one open only from level 5 and one disabled, so each rule for filling slots has an
    // entry that could break it.
    auto catalogue = [] {
        return std::vector<QuestDefinition>{Quest("kill_a", QuestType::KilledEnemies, 5),
                                            Quest("kill_b", QuestType::KilledEnemies, 9),
                                            Quest("levels", QuestType::CompleteLevels, 3),
                                            Quest("late", QuestType::SaveHostages, 2, 50, 5),
                                            Quest("off", QuestType::CollectGems, 100, 50, 0, true)};
    };
    for (int level = 0; level <= 5; ++level) {
        // The quests are drawn at random, so the rules are checked with several seeds and not for
        // one lucky draw.
        for (uint64_t seed = 1; seed <= 4; ++seed) {
            SCOPED_TRACE("level " + std::to_string(level) + " seed " + std::to_string(seed));
            TearDown();
            SetUp();
            // This has to stand between SetUp, which seeds with 1, and Start, which makes the
            // draw.
            engine::Random::Seed(seed);
            Start(catalogue(), 3, level);
            std::map<std::string, int> held;
            int empty = 0;
            for (const std::string& s : Slots()) {
                if (s == "-") ++empty;
                else ++held[s.substr(0, s.find(':'))];
            }
            // Reading a missing id from the map gives 0, so quests that were not drawn need no
            // special case. The sum of 1 means either kill quest may be held, but not both.
            EXPECT_EQ(held["kill_a"] + held["kill_b"], 1);
            EXPECT_EQ(held["levels"], 1);
            EXPECT_EQ(held["off"], 0);
            EXPECT_EQ(held["late"], level >= 5 ? 1 : 0);
            // Below level 5 only two kinds are open for three slots, so one stays empty. From
            // level 5 the hostage quest fills it.
            EXPECT_EQ(empty, level >= 5 ? 0 : 1);
        }
    }
    // The slot without a quest is left alone by the events that advance the others.
    TearDown();
    SetUp();
    Start(catalogue(), 3, 0);
    // Which slot stays empty depends on the draw, so it is looked up.
    int emptyAt = -1;
    for (int i = 0; i < 3; ++i)
        if (!player->GetQuest(i)) emptyAt = i;
    ASSERT_GE(emptyAt, 0);
    player->FinishLevel(Won(3, 0, false, false), false);
    EXPECT_EQ(player->GetQuest(emptyAt), nullptr);
    EXPECT_EQ(Counter("levels"), 1);
    EXPECT_EQ(Counter(player->GetQuest("kill_a") ? "kill_a" : "kill_b"), 3);
}

TEST_F(QuestManagerTest, ClaimPaysFreesTheSlotAndRefillsItWithoutDoublingAKind) {
    Start({Quest("kills", QuestType::KilledEnemies, 5, 80), Quest("levels", QuestType::CompleteLevels, 3, 40)}, 2);
    // The draw decides which quest is in which slot, and the refill must go into the slot that was
    // freed.
    int killSlot = player->GetQuest(0)->QuestId == "kills" ? 0 : 1;
    // The counters are written straight into the slots: kills is complete at 5 of 5, while levels
    // at 2 of 3 must come through the claim untouched.
    player->GetQuest("kills")->Counter = 5;
    player->GetQuest("levels")->Counter = 2;
    trace.clear();
    quests->ClaimQuest("kills");
    EXPECT_EQ(player->Money, 80);
    // The freed slot takes the only kind not held elsewhere: the same quest again, from 0.
    EXPECT_EQ(trace, (Strings{"money 80 QuestClaim", "claimed kills", "added kills " + std::to_string(killSlot)}));
    EXPECT_EQ(Counter("kills"), 0);
    EXPECT_EQ(player->GetQuest(killSlot)->QuestId, "kills");
    EXPECT_EQ(Counter("levels"), 2);
    EXPECT_EQ(claims, Strings{"kills 80"});
    engine::PrefStore reread(dir / engine::PrefStore::kFileName);
    // Read back from the file, so the payment must have been saved by the claim itself.
    EXPECT_EQ(reread.GetInt("Money"), 80);

    // A quest that is in no slot pays nothing.
    trace.clear();
    quests->ClaimQuest("gone");
    EXPECT_EQ(player->Money, 80);
    EXPECT_TRUE(trace.empty());
    EXPECT_EQ(claims.size(), 1u);
}

// A stored counter near the int limit stops there, as the gem balance does, instead of
// turning negative and making a complete quest incomplete again.
TEST_F(QuestManagerTest, CountersStopAtTheIntLimitInsteadOfWrapping) {
    // The stored counter is 7 below the limit and the level adds 9, so a plain sum would pass it
    // by 2. A counter far above the quest's target of 10 is kept as stored.
    Start({Quest("kills", QuestType::KilledEnemies, 10)}, 1, 0, R"([{"QuestId":"kills","Counter":2147483640}])");
    ASSERT_EQ(Counter("kills"), 2147483640);
    player->FinishLevel(Won(9, 0, true, true), false);
    EXPECT_EQ(Counter("kills"), INT_MAX);
    // Starting from the limit itself, a further level must change nothing.
    player->FinishLevel(Won(9, 0, true, true), false);
    EXPECT_EQ(Counter("kills"), INT_MAX);
    EXPECT_NE(store->GetString("Quests").find("2147483647"), std::string::npos) << store->GetString("Quests");
}

TEST_F(QuestManagerTest, VideoQuestIsUsedUpByItsVideoAndPaysOnlyWhenWatched) {
    struct Case {
        AdStatus status;
        int paid;
    } cases[] = {{AdStatus::Finished, 50}, {AdStatus::Skipped, 0}, {AdStatus::Failed, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.status));
        TearDown();
        SetUp();
        // A target of 0 makes the quest complete from the start, so it can be claimed without any
        // progress.
        Start({Quest("video", QuestType::WatchVideoForGems, 0, 50)}, 1);
        ASSERT_EQ(Slots(), Strings{"video:0"});
        trace.clear();
        quests->ClaimQuest("video");
        quests->ClaimQuest("video");  // pressed again while the video plays
        EXPECT_TRUE(claims.empty()) << "nothing is reported before anything is paid";
        ASSERT_EQ(backEnd->places, Strings{"Quest"}) << "one video for one claim";
        EXPECT_TRUE(trace.empty()) << "the quest stays while its video plays";
        // The claim finishes only in this callback: payment, report and refill all wait for the
        // video's result.
        backEnd->End(c.status);
        EXPECT_EQ(player->Money, c.paid);
        // Skipped and failed videos free the slot as well. The same quest comes back because the
        // catalogue has no other.
        Strings expected{"claimed video", "added video 0"};
        if (c.paid) expected.insert(expected.begin(), "money 50 QuestClaim");
        EXPECT_EQ(trace, expected);
        EXPECT_EQ(claims, c.paid ? Strings{"video 50"} : Strings{}) << "reported with what it paid";
    }
}

// No video ready: the claim would only use the quest up, so it is refused and the quest stays.
TEST_F(QuestManagerTest, VideoQuestWithoutAReadyVideoIsNotClaimed) {
    Start({Quest("video", QuestType::WatchVideoForGems, 0, 50)}, 1);
    backEnd->ready = false;
    trace.clear();
    quests->ClaimQuest("video");
    EXPECT_TRUE(backEnd->places.empty()) << "no video asked for";
    EXPECT_TRUE(claims.empty());
    EXPECT_TRUE(trace.empty());
    EXPECT_EQ(Slots(), Strings{"video:0"});
    EXPECT_EQ(engine::Log::Count("QuestManager - no video ready for quest video, not claimed"), 1);
    backEnd->ready = true;
    quests->ClaimQuest("video");
    // The refused claim must leave nothing pending, or this second attempt would be taken for a
    // repeated press and ignored.
    EXPECT_EQ(backEnd->places, Strings{"Quest"});
}

TEST_F(QuestManagerTest, QuestMissingFromTheCatalogueLeavesItsSlotAtStart) {
    Start({Quest("kills", QuestType::KilledEnemies, 5), Quest("levels", QuestType::CompleteLevels, 3)}, 2, 0,
          R"([{"QuestId":"retired","Counter":3},{"QuestId":"kills","Counter":2}])");
    // Slot 0 held the unknown quest and is filled with levels, the only kind not yet held. The
    // kills quest keeps both its slot and its counter.
    EXPECT_EQ(Slots(), (Strings{"levels:0", "kills:2"}));
    // The repaired list is already in the store after start-up, with no level played or quest
    // claimed to cause a save.
    EXPECT_EQ(store->GetString("Quests"), R"([{"QuestId":"levels","Counter":0},{"QuestId":"kills","Counter":2}])");
    int warned = 0;
    // The whole text is compared, so the warning must name both the quest and the slot it was in.
    for (auto& e : engine::Log::Entries())
        if (e.text == "QuestManager - dropped unknown quest retired from slot 0") ++warned;
    EXPECT_EQ(warned, 1);
}

}  // namespace
