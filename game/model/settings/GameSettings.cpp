/*
 * Turns the JSON settings assets into typed records, checks them and keeps them until Reset. An
 * Instance call that finds nothing kept loads the document, compares its "type" and reads the
 * fields through a DataReader, which is given the file path. Reading the game settings also pulls
 * in guard files: each level entry names one, and LoadEnemySettings serves it from a cache shared
 * between levels. A game or guard value outside its allowed range ends the load with an error
 * naming the field.
 */
#include "game/model/settings/GameSettings.h"

#include <map>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/DataReader.h"
#include "game/model/settings/AppSettings.h"

namespace Vantor {

using engine::AssetDatabase;
using engine::DataReader;

namespace {

// Filled only after ReadGameSettings has returned, so a load that fails leaves it empty and the
// next Instance call tries again.
std::unique_ptr<GameSettings> gameSettings;
std::unique_ptr<AppSettings> appSettings;
std::unique_ptr<TilesSettings> tilesSettings;
// A map inside a function is built on first use, so it is ready even for a caller that runs during
// static initialisation.
std::map<std::string, std::shared_ptr<const EnemySettings>>& enemyCache() {
    static std::map<std::string, std::shared_ptr<const EnemySettings>> cache;
    return cache;
}

// An asset says what it is in "type"; a file of another type at the path leaves the value empty.
bool IsType(const nlohmann::json& j, const char* type) {
    // The order matters: operator[] on a const json object needs the key to exist, and
    // get<std::string> needs a string.
    return j.is_object() && j.contains("type") && j["type"].is_string() && j["type"].get<std::string>() == type;
}

std::string FileOf(const std::string& resourcePath) { return AssetDatabase::Current()->FileFor(resourcePath).string(); }

// Drops the padding of std::to_string, which writes six decimals: 2.5 gives "2.500000", then
// "2.5"; 10 gives "10.000000", then "10.", then "10". The decimal point stops the trimming, so
// zeros of the whole part survive.
std::string Written(float v) {
    std::string text = std::to_string(v);
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
    return text;
}

// The floor itself is refused. Written as a negated comparison so that NaN, which compares false
// with everything, fails too.
void RequireAbove(const DataReader& r, const char* field, float value, float floor) {
    if (!(value > floor)) r.Fail(field, "must be above " + Written(floor) + ", found " + Written(value));
}

// As RequireAbove, but a value equal to the floor passes.
void RequireAtLeast(const DataReader& r, const char* field, float value, float floor) {
    if (!(value >= floor)) r.Fail(field, "must be " + Written(floor) + " or more, found " + Written(value));
}

// Puts the index into the field name: {5, -1} with floor 0 is reported as field[1], found -1.
void RequireEachAtLeast(const DataReader& r, const char* field, const std::vector<int>& values, int floor) {
    for (size_t i = 0; i < values.size(); ++i)
        if (values[i] < floor)
            r.Fail(std::string(field) + "[" + std::to_string(i) + "]",
                   "must be " + std::to_string(floor) + " or more, found " + std::to_string(values[i]));
}

// Fields read with a second argument may be missing from the file and take that value. Name is the
// resource path, not something the file states.
EnemySettings ReadEnemySettings(const DataReader& r, const std::string& name) {
    EnemySettings s;
    s.Name = name;
    s.VisionRange = r.Float("VisionRange");
    s.VisionAngle = r.Float("VisionAngle");
    s.DefaultSpeed = r.Float("DefaultSpeed");
    s.FollowingSpeed = r.Float("FollowingSpeed");
    s.FollowingTime = r.Float("FollowingTime");
    s.BulletTemplate = r.String("BulletTemplate");
    s.GunFirePS = r.String("GunFirePS", "");
    s.ReloadTime = r.Float("ReloadTime");
    s.Damage = r.Float("Damage");
    s.WeaponDistance = r.Float("WeaponDistance");
    s.ListenDistance = r.Float("ListenDistance");
    s.ShootSfx = r.String("ShootSfx", "");
    s.EnemyVisualTemplate = r.String("EnemyVisualTemplate", "");
    s.HasFrontShield = r.Bool("HasFrontShield", false);
    if (s.VisionAngle <= 0 || s.VisionAngle > 360) r.Fail("VisionAngle", "must be in (0, 360]");
    // A zero speed freezes a guard, a negative range or damage turns a rule round: all silently.
    for (auto [field, value] : {std::pair{"VisionRange", s.VisionRange}, std::pair{"DefaultSpeed", s.DefaultSpeed},
                                std::pair{"FollowingSpeed", s.FollowingSpeed}, std::pair{"ReloadTime", s.ReloadTime},
                                std::pair{"WeaponDistance", s.WeaponDistance}})
        RequireAbove(r, field, value, 0);
    // Zero is legal for these three, so only negative values are refused.
    for (auto [field, value] : {std::pair{"FollowingTime", s.FollowingTime}, std::pair{"Damage", s.Damage},
                                std::pair{"ListenDistance", s.ListenDistance}})
        RequireAtLeast(r, field, value, 0);
    return s;
}

SkinDefinition ReadSkin(const DataReader& r) {
    SkinDefinition s;
    int type = r.Int("Type");
    // Checked before the cast, which would accept any int and yield a SkinType that matches no
    // enumerator.
    if (type < 0 || type > 2) r.Fail("Type", "must be 0 (Standard), 1 (Health) or 2 (Speed)");
    s.Type = static_cast<SkinType>(type);
    s.Id = r.String("Id");
    s.Description = r.String("Description", "");
    s.Value = r.Float("Value", 0.0f);
    s.Cost = r.Int("Cost", 0);
    s.MinUpgradeLevel = r.Int("MinUpgradeLevel", 0);
    s.Icon = r.String("Icon", "");
    s.SkinVisual = r.String("SkinVisual", "");
    RequireAtLeast(r, "Value", s.Value, 0);
    // A large int may be rounded on its way to float, but its sign stays, so the comparison with 0
    // is still right.
    RequireAtLeast(r, "Cost", static_cast<float>(s.Cost), 0);
    RequireAtLeast(r, "MinUpgradeLevel", static_cast<float>(s.MinUpgradeLevel), 0);
    return s;
}

// A profile stores skins by id, and every draw the price ladder allows must find a skin.
void CheckSkinCatalogue(const DataReader& r, const SkinSettings& skins) {
    // Both lists are checked together because SkinSettings looks an id up in the regular skins
    // first: a premium skin with the same id could not be reached. The pointers refer into
    // `skins`, which must not change meanwhile.
    std::vector<const SkinDefinition*> all;
    for (auto& s : skins.RegularSkins) all.push_back(&s);
    for (auto& s : skins.PremiumSkins) all.push_back(&s);
    for (size_t i = 0; i < all.size(); ++i) {
        if (all[i]->SkinVisual.empty()) r.Fail("SkinVisual", "skin \"" + all[i]->Id + "\" has no visual");
        for (size_t j = 0; j < i; ++j)
            if (all[j]->Id == all[i]->Id) r.Fail("Id", "skin id \"" + all[i]->Id + "\" is used twice");
    }
    // ReadSkin lets Cost default to 0, so a premium skin that leaves it out is caught here.
    for (auto& s : skins.PremiumSkins)
        if (s.Cost < 1) r.Fail("Cost", "premium skin \"" + s.Id + "\" must cost at least 1 video");
    // The draw at upgrade level L (from 1) is the L-th one: L regular skins besides the
    // starting one must be drawable by then.
    int draws = static_cast<int>(skins.RegularSkinsUnlockCosts.size());
    // Three costs mean levels 1 and 2 are checked. Skins with MinUpgradeLevel 1, 1 and 3 pass: two
    // are drawable at level 1, where one is needed, and two at level 2, where two are needed. With
    // 1, 3 and 3, level 2 fails.
    for (int level = 1; level < draws; ++level) {
        int drawable = 0;
        for (auto& s : skins.RegularSkins)
            if (s.Id != kStartingSkinId && s.MinUpgradeLevel <= level) ++drawable;
        if (drawable < level)
            r.Fail("RegularSkinsUnlockCosts", "the draw at upgrade level " + std::to_string(level) +
                                                  " finds no skin: only " + std::to_string(drawable) +
                                                  " regular skins have MinUpgradeLevel " + std::to_string(level) +
                                                  " or less");
    }
}

Quests::QuestDefinition ReadQuest(const DataReader& r) {
    Quests::QuestDefinition q;
    q.Id = r.String("Id");
    int type = r.Int("Type");
    if (type < 0 || type > 7) r.Fail("Type", "must be a quest type from 0 to 7");
    q.Type = static_cast<Quests::QuestType>(type);
    q.Value = r.Int("Value");
    // Nothing counts a video quest up: any other target would hold its slot for good.
    if (q.Type == Quests::QuestType::WatchVideoForGems && q.Value != 0) r.Fail("Value", "must be 0 for a video quest");
    q.Description = r.String("Description", "");
    q.Reward = r.Int("Reward");
    // QuestManager::FillNewQuests deals out neither a disabled quest nor one whose MinLevel is
    // above the player's level.
    q.Disabled = r.Bool("Disabled", false);
    q.MinLevel = r.Int("MinLevel", 0);
    RequireAtLeast(r, "Value", static_cast<float>(q.Value), 0);
    RequireAtLeast(r, "Reward", static_cast<float>(q.Reward), 0);
    RequireAtLeast(r, "MinLevel", static_cast<float>(q.MinLevel), 0);
    return q;
}

LevelSettings ReadLevels(const DataReader& r) {
    LevelSettings l;
    l.HostagesEachLevels = r.Int("HostagesEachLevels");
    l.KeyEachLevels = r.Int("KeyEachLevels");
    l.KeyMinLevel = r.Int("KeyMinLevel");
    l.PrizeRewards = r.IntArray("PrizeRewards");
    if (l.PrizeRewards.empty()) r.Fail("PrizeRewards", "must hold at least one prize");
    if (l.HostagesEachLevels < 0) r.Fail("HostagesEachLevels", "must be 0 or more");
    if (l.KeyEachLevels < 0) r.Fail("KeyEachLevels", "must be 0 or more");
    if (l.KeyMinLevel < 0) r.Fail("KeyMinLevel", "must be 0 or more");
    RequireEachAtLeast(r, "PrizeRewards", l.PrizeRewards, 0);
    for (const DataReader& e : r.Array("Levels")) {
        LevelDefinition d;
        // Levels that name the same path share one record. An error in a guard file ends the
        // loading of the game settings as well.
        d.EnemySettings = LoadEnemySettings(e.String("EnemySettings"));
        // Without the key the optional stays unset, which differs from a Material holding its
        // default colour.
        if (e.Has("ReskinableMaterial")) {
            DataReader m = e.Object("ReskinableMaterial");
            d.ReskinableMaterial = Material{m.String("Name", ""), m.Colour("Color")};
        }
        d.DifficultyCoeficient = e.Float("DifficultyCoeficient", 1.0f);
        RequireAbove(e, "DifficultyCoeficient", d.DifficultyCoeficient, 0);
        l.Levels.push_back(std::move(d));
    }
    return l;
}

// Builds the record in a local pointer, so an error part way through discards it and no caller
// sees it half filled.
std::unique_ptr<GameSettings> ReadGameSettings(const DataReader& r) {
    auto g = std::make_unique<GameSettings>();
    g->MenuShownInLevel = r.Int("MenuShownInLevel");
    g->AdRewardMultiplier = r.Int("AdRewardMultiplier");
    g->RewardForKilledEnemy = r.Int("RewardForKilledEnemy");
    g->RewardForSavedHostage = r.Int("RewardForSavedHostage");
    g->ReviveButtonDuration = r.Float("ReviveButtonDuration");
    g->AfterReviveImmortalityDuration = r.Float("AfterReviveImmortalityDuration");
    g->Visual.AmbientLightColor = r.Object("Visual").Colour("AmbientLightColor");
    RequireAtLeast(r, "MenuShownInLevel", static_cast<float>(g->MenuShownInLevel), 0);
    RequireAtLeast(r, "AdRewardMultiplier", static_cast<float>(g->AdRewardMultiplier), 1);
    RequireAtLeast(r, "RewardForKilledEnemy", static_cast<float>(g->RewardForKilledEnemy), 0);
    RequireAtLeast(r, "RewardForSavedHostage", static_cast<float>(g->RewardForSavedHostage), 0);
    RequireAbove(r, "ReviveButtonDuration", g->ReviveButtonDuration, 0);
    RequireAtLeast(r, "AfterReviveImmortalityDuration", g->AfterReviveImmortalityDuration, 0);
    g->Levels = ReadLevels(r.Object("Levels"));

    DataReader skins = r.Object("Skins");
    for (auto& s : skins.Array("RegularSkins")) g->Skins.RegularSkins.push_back(ReadSkin(s));
    for (auto& s : skins.Array("PremiumSkins")) g->Skins.PremiumSkins.push_back(ReadSkin(s));
    g->Skins.RegularSkinsUnlockCosts = skins.IntArray("RegularSkinsUnlockCosts");
    RequireEachAtLeast(skins, "RegularSkinsUnlockCosts", g->Skins.RegularSkinsUnlockCosts, 0);
    if (!g->Skins[kStartingSkinId])
        skins.Fail("RegularSkins", std::string("must hold the skin \"") + kStartingSkinId + "\"");
    // Runs after both skin lists and the costs are filled, since it weighs them against each
    // other.
    CheckSkinCatalogue(skins, g->Skins);

    DataReader quests = r.Object("Quests");
    g->Quests.MaxConcurrentQuests = quests.Int("MaxConcurrentQuests");
    if (g->Quests.MaxConcurrentQuests < 0) quests.Fail("MaxConcurrentQuests", "must be 0 or more");
    for (auto& q : quests.Array("List")) g->Quests.List.push_back(ReadQuest(q));

    DataReader ads = r.Object("Ads");
    g->Ads.WatchAdRewardMax = ads.Int("WatchAdRewardMax");
    // The key must match the asset letter for letter, so its spelling cannot be changed here
    // alone.
    g->Ads.WatchAdPertentageFromUpgradeCost = ads.Int("WatchAdPertentageFromUpgradeCost");
    RequireAtLeast(ads, "WatchAdRewardMax", static_cast<float>(g->Ads.WatchAdRewardMax), 0);
    RequireAtLeast(ads, "WatchAdPertentageFromUpgradeCost", static_cast<float>(g->Ads.WatchAdPertentageFromUpgradeCost), 0);

    g->VantorTemplate = r.String("VantorTemplate");
    g->EnemyTemplate = r.String("EnemyTemplate");
    g->HostageTemplate = r.String("HostageTemplate");
    g->KeyTemplate = r.String("KeyTemplate");
    return g;
}

}  // namespace

// The record stays owned by this file, and Reset destroys it: fetch the pointer anew, as
// QuestManager::catalogue does, instead of keeping it across a Reset.
const GameSettings* GameSettings::Instance() {
    if (!gameSettings) {
        const std::string path = "Settings/GameSettings";
        const nlohmann::json& j = AssetDatabase::Current()->Load(path);
        if (IsType(j, "GameSettings")) gameSettings = ReadGameSettings(DataReader(j, FileOf(path), ""));
    }
    return gameSettings.get();
}

// Guard records are dropped too, so the next load reads them afresh. One that is still held
// through a shared_ptr elsewhere lives on with its old values. AppSettings and TilesSettings have
// their own Reset.
void GameSettings::Reset() {
    gameSettings.reset();
    enemyCache().clear();
}

// Unlike the Instance functions, a file of another type is an error here and not a null result, so
// a level never gets an empty pointer from it.
std::shared_ptr<const EnemySettings> LoadEnemySettings(const std::string& resourcePath) {
    auto& cache = enemyCache();
    if (auto it = cache.find(resourcePath); it != cache.end()) return it->second;
    const nlohmann::json& j = AssetDatabase::Current()->Load(resourcePath);
    DataReader r(j, FileOf(resourcePath), "");
    if (!IsType(j, "EnemySettings")) r.Fail("type", "must be \"EnemySettings\"");
    auto s = std::make_shared<const EnemySettings>(ReadEnemySettings(r, resourcePath));
    // Stored only once it has been read and checked, so a failed file is not remembered and a
    // later call reads it again.
    cache[resourcePath] = s;
    return s;
}

// A document of another type gives null and leaves nothing kept, so the next call looks again.
const AppSettings* AppSettings::Instance() {
    if (!appSettings) {
        const std::string path = "Settings/AppSettings";
        const nlohmann::json& j = AssetDatabase::Current()->Load(path);
        if (IsType(j, "AppSettings")) {
            DataReader r(j, FileOf(path), "");
            appSettings = std::make_unique<AppSettings>();
            appSettings->TermsOfUseLink = r.String("TermsOfUseLink");
            appSettings->PrivacyPolicyLink = r.String("PrivacyPolicyLink");
        }
    }
    return appSettings.get();
}

void AppSettings::Reset() { appSettings.reset(); }

const TilesSettings* TilesSettings::GetInstance() {
    if (!tilesSettings) {
        const std::string path = "Settings/Tiles";
        const nlohmann::json& j = AssetDatabase::Current()->Load(path);
        if (IsType(j, "TilesSettings")) {
            DataReader r(j, FileOf(path), "");
            tilesSettings = std::make_unique<TilesSettings>();
            // Only the Name of each entry is kept, in file order.
            for (auto& t : r.Array("Tiles")) tilesSettings->Tiles.push_back(t.String("Name"));
        }
    }
    return tilesSettings.get();
}

// Pointers from an earlier GetInstance are invalid after this.
void TilesSettings::Reset() { tilesSettings.reset(); }

}  // namespace Vantor
