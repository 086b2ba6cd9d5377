// A random skin draw end to end: a profile with the gems, the shop's buttons pressed by an input
// script, and what the run leaves: the saved profile, the log, and the next Vantor in its skin.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RunnerSupport.h"

namespace {

using namespace runnertest;
using Strings = std::vector<std::string>;

// What each skin the first draw can give makes of the Vantor on the second level
// (base 100 hit points and speed 10, level coefficient 1).
struct Worn {
    const char* id;
    float totalHp;
    float speed;
};
// The first row has the same numbers as the base, so there only the skin id shows that the skin is
// worn; reg_scout shows in the speed and reg_medic in the hit points.
constexpr Worn kFirstDraws[] = {{"reg_standard_female", 100, 10}, {"reg_scout", 100, 11}, {"reg_medic", 110, 10}};

TEST_F(RunnerTest, DrawnSkinIsPaidSavedAndWornByTheNextVantor) {
    // 150 gems are exactly the price of the first draw, so Money must end at 0. SkinUpgradeLevel
    // is left out and counts as 1: one draw brings it to 2.
    SetPrefs({{"consent_agree", 1}, {"Level", 1}, {"Money", 150}});
    Strings script{R"({"t":0.3,"press":"OpenUpgradeScreenButton"})", R"({"t":0.6,"press":"UnlockButton"})",
                   R"({"t":4.5,"press":"CloseUpgradeScreenButton"})", R"({"t":4.8,"press":"StartButton"})"};
    // Six seconds leave 1.2 s of play after StartButton at 4.8, so the state holds a Vantor. The
    // seed makes the draw repeatable, while the lookup below accepts each of the three possible
    // skins.
    RunResult r = PlayScript(6, script, {"--seed", "7"});
    ASSERT_EQ(r.exit, 0) << r.err;

    Json p = Prefs();
    std::string drawn = p["ActiveSkin"];
    const Worn* worn = nullptr;
    for (const Worn& w : kFirstDraws)
        if (drawn == w.id) worn = &w;
    // Fatal, because worn is dereferenced further down.
    ASSERT_NE(worn, nullptr) << drawn << " cannot be the first draw";
    EXPECT_EQ(p["Money"], 0);
    EXPECT_EQ(p["SkinUpgradeLevel"], 2);
    // The profile keeps the owned skins as one string of JSON text, compared character by
    // character: the starting skin first, the drawn one appended, no spaces.
    EXPECT_EQ(p["Skins"], "[\"reg_standard_male\",\"" + drawn + "\"]");
    EXPECT_EQ(LogCount("info", "Reguler Skin " + drawn + " unlocked - SkinUpgradeLevel is 2"), 1);
    EXPECT_EQ(LogCount("info", "Analytics: TrackRandomSkinUnlocked " + drawn + " 150"), 1);

    Json s = State();
    ASSERT_TRUE(s.contains("vantor")) << s.dump();
    EXPECT_EQ(s["vantor"]["skin"], drawn);
    EXPECT_FLOAT_EQ(s["vantor"]["totalHp"].get<float>(), worn->totalHp);
    EXPECT_FLOAT_EQ(s["vantor"]["hp"].get<float>(), worn->totalHp);
    EXPECT_FLOAT_EQ(s["vantor"]["speed"].get<float>(), worn->speed);
}

TEST_F(RunnerTest, ShopSnapshotMidDrawAndAfterTheLastOne) {
    // Mid-draw: the gems are spent, the grid still shows the drawn skin locked.
    SetPrefs({{"consent_agree", 1}, {"Level", 1}, {"Money", 150}});
    RunResult r = PlayScript(1.2, {R"({"t":0.3,"press":"OpenUpgradeScreenButton"})", R"({"t":0.6,"press":"UnlockButton"})"});
    ASSERT_EQ(r.exit, 0) << r.err;
    Json shop = State()["shop"];
    EXPECT_EQ(shop["Tab"], "Regular");
    EXPECT_EQ(shop["RefreshLocked"], true);
    // No gems are left after paying 150, and the next draw, at upgrade level 2, costs 200.
    EXPECT_EQ(shop["UnlockButton"]["GemCounter"], "0/200");
    EXPECT_EQ(shop["UnlockButton"]["Interactable"], false);
    // The profile names the new skin before the draw has played out in the shop, so it can tell
    // which grid item to look for.
    std::string drawn = Prefs()["ActiveSkin"];
    for (auto& item : shop["RegularSkins"])
        if (item["Id"] == drawn) {
            EXPECT_EQ(item["Mode"], "Locked");
        }

    // The last draw: nothing left to buy, whatever the gems.
    SetPrefs({{"consent_agree", 1}, {"Level", 1}, {"Money", 2000}, {"SkinUpgradeLevel", 11}});
    r = PlayScript(1.0, {R"({"t":0.3,"press":"OpenUpgradeScreenButton"})", R"({"t":0.6,"press":"UnlockButton"})"});
    ASSERT_EQ(r.exit, 0) << r.err;
    shop = State()["shop"];
    EXPECT_EQ(shop["UnlockButton"]["Caption"], "ALL UNLOCKED");
    EXPECT_EQ(shop["UnlockButton"]["Usable"], false);
    EXPECT_EQ(shop["UpgradeButton"]["GemCounter"], "700");
    EXPECT_EQ(shop["UpgradeButton"]["Pulsing"], false);
    // Upgrade level 11 is the last one with a draw to buy: this press takes it to 12, and the
    // button has nothing more to sell.
    EXPECT_EQ(Prefs()["SkinUpgradeLevel"], 12);
}

TEST_F(RunnerTest, ShopItemsArePressedByPath) {
    SetPrefs({{"consent_agree", 1}, {"Level", 1}, {"Skins", R"(["reg_standard_male","reg_tank","prem_ninja"])"}});
    RunResult r = PlayScript(1.0, {R"({"t":0.3,"press":"OpenUpgradeScreenButton"})",
                                   R"({"t":0.5,"press":"reg_tank/Button"})", R"({"t":0.7,"press":"reg_scout/Button"})"});
    ASSERT_EQ(r.exit, 0) << r.err;
    EXPECT_EQ(Prefs()["ActiveSkin"], "reg_tank");
    EXPECT_EQ(LogCount("error", "Input script line 3: no active, interactable button named 'reg_scout/Button'"), 1)
        << "a locked skin cannot be pressed";

    // There is no SetPrefs before this run, so it goes on from the profile the first one saved,
    // with reg_tank active.
    r = PlayScript(1.0, {R"({"t":0.3,"press":"OpenUpgradeScreenButton"})", R"({"t":0.5,"press":"PremiumTabButton"})",
                         R"({"t":0.7,"press":"prem_ninja/prem_ninja/Button"})"});
    ASSERT_EQ(r.exit, 0) << r.err;
    EXPECT_EQ(Prefs()["ActiveSkin"], "prem_ninja");
    EXPECT_EQ(State()["shop"]["Tab"], "Premium");
}

TEST_F(RunnerTest, SkinGoneFromTheCatalogueFallsBackToTheFirstOne) {
    SetPrefs({{"consent_agree", 1}, {"Level", 1}, {"ActiveSkin", "reg_retired"}});
    RunResult r = PlayScript(1.5, {R"({"t":0.3,"press":"StartButton"})"});
    ASSERT_EQ(r.exit, 0) << r.err;
    Json s = State();
    ASSERT_TRUE(s.contains("vantor")) << s.dump();
    EXPECT_EQ(s["vantor"]["skin"], "reg_standard_male");
    EXPECT_FLOAT_EQ(s["vantor"]["totalHp"].get<float>(), 100.0f);
}

// A catalogue a profile or a draw could not live with stops start-up with one message.
struct BadCatalogue {
    const char* name;
    const char* pointer;
    Json value;
    const char* message;  // what follows "GameSettings.json: "
};
// gtest finds this overload through the argument's type and prints the short name instead of the
// struct's raw bytes. It must stay in the namespace of BadCatalogue to be found.
void PrintTo(const BadCatalogue& c, std::ostream* os) { *os << c.name; }

class BadCatalogueTest : public RunnerTest, public ::testing::WithParamInterface<BadCatalogue> {};

TEST_P(BadCatalogueTest, StartUpStopsNamingTheProblem) {
    const BadCatalogue& c = GetParam();
    fs::path assets = flowtest::CopyAssets(dir / "assets");
    fs::path file = assets / "Settings" / "GameSettings.json";
    // The non-const operator[] creates what the pointer does not find, so index 12 in the first
    // row lengthens the cost list instead of failing. Only the test's own copy of the assets
    // changes.
    flowtest::PatchJson(file, [&](Json& j) { j[Json::json_pointer(c.pointer)] = c.value; });
    RunResult r = Play(1, {"--assets", assets.string()});
    EXPECT_EQ(r.exit, 2);
    // The whole error output is compared, so a second message or a stray line fails the test too.
    EXPECT_EQ(r.err, "vantor: bad asset: " + file.string() + ": " + c.message + "\n");
}

// The first two rows are each one skin short: 11 skins for the draw at level 12, and 10 for the
// draw at level 11. The third gives a premium skin the id of a regular one, so ids must be unique
// across both lists.
INSTANTIATE_TEST_SUITE_P(
    Table, BadCatalogueTest,
    ::testing::Values(
        BadCatalogue{"LadderLongerThanTheSkins", "/Skins/RegularSkinsUnlockCosts/12", 1500,
                     "Skins.RegularSkinsUnlockCosts: the draw at upgrade level 12 finds no skin: only 11 regular skins "
                     "have MinUpgradeLevel 12 or less"},
        BadCatalogue{"SkinAdmittedTooLate", "/Skins/RegularSkins/1/MinUpgradeLevel", 12,
                     "Skins.RegularSkinsUnlockCosts: the draw at upgrade level 11 finds no skin: only 10 regular skins "
                     "have MinUpgradeLevel 11 or less"},
        BadCatalogue{"SameIdTwice", "/Skins/PremiumSkins/1/Id", "reg_scout", "Skins.Id: skin id \"reg_scout\" is used twice"},
        BadCatalogue{"FreePremiumSkin", "/Skins/PremiumSkins/0/Cost", 0,
                     "Skins.Cost: premium skin \"prem_ninja\" must cost at least 1 video"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
