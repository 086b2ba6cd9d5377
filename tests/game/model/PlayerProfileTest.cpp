// The profile's rules on their own: a preference store, the settings and a recording sink; no
// world, node or event hub.
#include "game/model/PlayerProfile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"
#include "tests/support/TestDir.h"

namespace {

namespace fs = std::filesystem;
using engine::Log;
using engine::PrefStore;
using Strings = std::vector<std::string>;
using namespace Vantor;

// Every announcement as one line, in order.
class RecordingSink : public ProfileEvents {
public:
    // One list for all kinds of event, so a single comparison checks both the content and the
    // order across kinds.
    Strings lines;
    void OnMoneyChanged(int amount, int total, const std::string& place) override {
        // The amount is signed and the total is the balance afterwards: "money -100 50 SkinUnlock"
        // is 100 spent with 50 left.
        lines.push_back("money " + std::to_string(amount) + " " + std::to_string(total) + " " + place);
    }
    void OnKeysChanged(int keys) override { lines.push_back("keys " + std::to_string(keys)); }
    void OnLevelFinished(const LevelResult& r) override { lines.push_back("finished " + std::to_string(r.Level)); }
    void OnSkinUnlocked(const std::string& id, const std::string& kind) override { lines.push_back("unlocked " + id + " " + kind); }
    void OnActiveSkinChanged(const std::string& id) override { lines.push_back("active " + id); }
    void OnPremiumSkinChangedCounter(const std::string& id, int counter, int cost) override {
        lines.push_back("premium " + id + " " + std::to_string(counter) + "/" + std::to_string(cost));
    }
    void OnGemAdWatched(int reward) override { lines.push_back("gem ad " + std::to_string(reward)); }
    void OnRandomSkinUnlocked(const std::string& id, int cost) override {
        lines.push_back("drawn " + id + " " + std::to_string(cost));
    }
};

// The cost matters here only for the premium skin, where it is the number of counter steps to
// unlock it. Regular skins are priced by RegularSkinsUnlockCosts.
SkinDefinition Skin(const std::string& id, int minUpgradeLevel, int cost = 0) {
    SkinDefinition s;
    s.Id = id;
    s.MinUpgradeLevel = minUpgradeLevel;
    s.Cost = cost;
    return s;
}

class PlayerProfileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp makes gtest skip the test body, so no rule is tested while a
        // world is around.
        ASSERT_FALSE(engine::World::HasCurrent()) << "the profile is tested without a world";
        dir = vantor::test::FreshTestDir("vantor_profile");
        store = std::make_unique<PrefStore>(dir / PrefStore::kFileName);
        Log::Clear();
        // A fixed seed keeps the random draws the same from run to run.
        engine::Random::Seed(3);
        settings.RewardForKilledEnemy = 10;
        settings.RewardForSavedHostage = 20;
        settings.AdRewardMultiplier = 3;
        // With a single prize in the list, the chest test can expect exactly 40.
        settings.Levels.PrizeRewards = {40};
        settings.Levels.Levels.resize(4);
        settings.Skins.RegularSkins = {Skin("reg_standard_male", 0), Skin("reg_a", 1)};
        settings.Skins.PremiumSkins = {Skin("prem_a", 0, 2)};
        // A fresh profile is at upgrade level 1, so its first draw costs 100. That draw raises the
        // level to 2, past the end of this table.
        settings.Skins.RegularSkinsUnlockCosts = {0, 100};
        settings.Quests.MaxConcurrentQuests = 2;
        settings.Ads.WatchAdRewardMax = 100;
        settings.Ads.WatchAdPertentageFromUpgradeCost = 25;
        profile = std::make_unique<PlayerProfile>(&settings, store.get(), &sink);
        // The sink is already attached while loading, which is what lets a test show that loading
        // announces nothing.
        profile->Load();
    }
    // Removes the parent folder too, so nothing that must survive the test may be put beside the
    // test directory.
    void TearDown() override { fs::remove_all(dir.parent_path()); }
    // What a later launch reads from the same file.
    std::unique_ptr<PlayerProfile> Reloaded() {
        // A second store on the same file sees only what was written to disk, so every check
        // through it also proves that the profile saved by itself. The returned profile points
        // into this store, and another call replaces it: finish with one reloaded profile before
        // asking for the next.
        reread = std::make_unique<PrefStore>(dir / PrefStore::kFileName, PlayerProfile::StoredProfileProblem);
        auto p = std::make_unique<PlayerProfile>(&settings, reread.get(), nullptr);
        p->Load();
        return p;
    }

    fs::path dir;
    GameSettings settings;
    RecordingSink sink;
    std::unique_ptr<PrefStore> store, reread;
    // Declared last and so destroyed first, while the settings, sink and store it points to are
    // still alive.
    std::unique_ptr<PlayerProfile> profile;
};

TEST_F(PlayerProfileTest, FreshProfileHoldsTheDefaultsAndItsSlots) {
    EXPECT_EQ(profile->Level, 0);
    EXPECT_EQ(profile->Money, 0);
    EXPECT_TRUE(profile->GetAudio());
    EXPECT_EQ(profile->SkinUpgradeLevel, 1);
    EXPECT_EQ(profile->UnlockedSkins(), Strings{"reg_standard_male"});
    // The quest slots exist from the start, as many as MaxConcurrentQuests, even with no quest in
    // them.
    EXPECT_EQ(profile->GetQuestCount(), 2);
    EXPECT_TRUE(sink.lines.empty()) << "loading announces nothing";
}

TEST_F(PlayerProfileTest, ALevelsRewardKeysAndChestAreAnnouncedInOrderAndStored) {
    LevelResult won;
    won.Level = 0;
    won.KilledEnemies = 2;
    won.SavedHostages = 1;
    // One key over the limit of 3: the surplus is logged and dropped.
    won.CollectedKeys = 4;
    // Two kills at 10 and one hostage at 20 make 40, and the true flag multiplies that by 3 to
    // give 120.
    profile->FinishLevel(won, true);
    EXPECT_EQ(Log::Count("Player - Finish level:0 keys:4 multiplied True"), 1);
    EXPECT_EQ(Log::Count("Cannot have more than 3 keys"), 1);
    int prize = profile->UseChestKey();
    EXPECT_EQ(prize, 40);
    // The chest adds 40 to reach 160. Using its key brings the stored count from 3 to 2 but
    // announces no "keys" line.
    EXPECT_EQ(sink.lines, (Strings{"money 120 120 LevelFinishedScreen", "keys 3", "finished 0", "money 40 160 ChestScreen"}));
    auto later = Reloaded();
    EXPECT_EQ(later->Level, 1);
    EXPECT_EQ(later->Money, 160);
    EXPECT_EQ(later->Keys, 2);
}

TEST_F(PlayerProfileTest, SkinsAreDrawnPaidAndEarnedThroughTheSink) {
    // Enough for one draw at 100, with 50 left over. The announcement of this money is cleared so
    // that the list starts at the draw.
    profile->AddMoney(150, "QuestClaim");
    sink.lines.clear();
    // reg_a is the only regular skin still locked, so the draw has one possible outcome whatever
    // the random numbers are.
    ASSERT_EQ(profile->UnlockRandomRegularSkin(), std::optional<std::string>("reg_a"));
    profile->IncreasePremiumSkinCounter("prem_a");
    profile->IncreasePremiumSkinCounter("prem_a");
    // A draw reports the unlock and the activation before the payment, and the draw itself last.
    // The premium skin unlocks on its second step, when the counter reaches its cost of 2.
    EXPECT_EQ(sink.lines, (Strings{"unlocked reg_a regular", "active reg_a", "money -100 50 SkinUnlock", "drawn reg_a 100",
                                   "premium prem_a 1/2", "premium prem_a 2/2", "unlocked prem_a premimum", "active prem_a"}));
    EXPECT_EQ(profile->GetRewardForWatchedAd(), 0) << "no further price: the gem video pays nothing";
    profile->AdWatchedSuccesfully();
    EXPECT_EQ(sink.lines.back(), "active prem_a") << "nothing paid, nothing reported";
    auto later = Reloaded();
    EXPECT_EQ(later->UnlockedSkins(), (Strings{"reg_standard_male", "reg_a", "prem_a"}));
    EXPECT_EQ(later->ActiveSkin, "prem_a");
    // Only the regular draw moved the upgrade level, from 1 to 2; earning the premium skin left it
    // alone.
    EXPECT_EQ(later->SkinUpgradeLevel, 2);
}

TEST_F(PlayerProfileTest, QuestSlotsAndSoundKeepTheirStoredForm) {
    // Slot 1 is filled while slot 0 stays empty. The empty slot is stored as null, so the quest
    // keeps its index after a reload.
    profile->SetQuest(Quests::QuestState{"kill", 3}, 1);
    profile->SetAudio(false);
    EXPECT_EQ(store->GetString("Quests"), R"([null,{"QuestId":"kill","Counter":3}])");
    EXPECT_EQ(store->GetInt("Audio"), 0);
    auto later = Reloaded();
    // Fatal on purpose: the lines after it read through the quest and would crash on a null one.
    ASSERT_NE(later->GetQuest("kill"), nullptr);
    EXPECT_EQ(later->GetQuest(1)->Counter, 3);
    EXPECT_FALSE(later->GetAudio());
}

TEST_F(PlayerProfileTest, WithoutASinkTheRulesStillApplyAndSave) {
    // This profile shares the fixture's store, whose own profile is left untouched during the
    // test.
    PlayerProfile quiet(&settings, store.get(), nullptr);
    quiet.Load();
    quiet.AddMoney(5, "QuestClaim");
    quiet.AddKeys(1);
    EXPECT_EQ(Reloaded()->Money, 5);
    // The reloaded profile was a temporary and is gone by now, but the fixture still owns its
    // store, so the raw key can be read from it.
    EXPECT_EQ(reread->GetInt("Keys"), 1);
}

}  // namespace
