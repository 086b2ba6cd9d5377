/*
 * Keeps the profile's quest slots filled, advances their counters from game events and pays out
 * claims. The state of a quest lives in Player and its rules in the settings catalogue;
 * definitionOf joins the two by id. Hub events reach the Handle methods, which pass an amount to
 * UpdateQuests for each quest type concerned. ClaimQuest pays at once or after a rewarded video,
 * and both ways end in payOut, which frees the slot and refills it.
 */
#include "game/progression/QuestManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "game/model/Player.h"
#include "game/model/VantorEvents.h"
#include "game/model/settings/GameSettings.h"
#include "game/services/AdManager.h"
#include "game/services/AdPlaces.h"
#include "game/services/AnTracker.h"
#include "game/services/MoneyPlaces.h"

namespace Vantor::Quests {

using engine::Log;

void QuestManager::Awake() {
    Instance = this;
    world().DontDestroyOnLoad(&node());
    // A copy of the shared generator: drawing the seed from it leaves the game's own random
    // sequence where it was.
    std::mt19937_64 split = engine::Random::engine();
    // The XOR keeps the seed from equalling the number the shared generator will hand out next.
    questRandom.seed(split() ^ 0x51554553545ULL);
    if (!profile()) Log::Error("QuestManager - no Player");
    // Dropping comes first so that the freed slots are refilled by the call below.
    dropUnknownQuests();
    FillNewQuests();
    // Remembered so that OnDestroy unsubscribes from this same hub, whatever eventHub() answers by
    // then.
    hub = eventHub();
    if (!hub) return;
    hub->MoneyChanged.Subscribe(this, &QuestManager::HandleMoneyChanged);
    hub->LevelFinished.Subscribe(this, &QuestManager::HandleLevelFinished);
    hub->SkinUnlocked.Subscribe(this, &QuestManager::HandleSkinUnlocked);
}

void QuestManager::OnDestroy() {
    // Another manager may have taken Instance over since; its entry must stay.
    if (Instance == this) Instance = nullptr;
    if (!hub) return;  // gone already when the app closes
    hub->MoneyChanged.Unsubscribe(this, &QuestManager::HandleMoneyChanged);
    hub->LevelFinished.Unsubscribe(this, &QuestManager::HandleLevelFinished);
    hub->SkinUnlocked.Unsubscribe(this, &QuestManager::HandleSkinUnlocked);
    hub = nullptr;
}

// A player set on this object wins over the global one. The settings, event hub and ad manager are
// chosen the same way.
Player* QuestManager::profile() const { return player ? player : Player::Instance; }

const QuestSettings* QuestManager::catalogue() const {
    if (settings) return settings;
    const GameSettings* game = GameSettings::Instance();
    return game ? &game->Quests : nullptr;
}

VantorEvents* QuestManager::eventHub() const { return events ? events : VantorEvents::Instance; }

AdManager* QuestManager::ads() const { return adManager ? adManager : AdManager::Instance; }

const QuestDefinition* QuestManager::definitionOf(const QuestState* quest) const {
    const QuestSettings* s = catalogue();
    return quest && s ? (*s)[quest->QuestId] : nullptr;
}

// A quest the catalogue no longer has could be neither shown nor advanced nor claimed: its
// slot is freed so that it gets a quest of today's catalogue.
void QuestManager::dropUnknownQuests() {
    Player* p = profile();
    // Without a catalogue each quest would look unknown and the whole profile would be emptied.
    if (!p || !catalogue()) return;
    for (int i = 0; i < p->GetQuestCount(); ++i) {
        const QuestState* q = p->GetQuest(i);
        if (!q || definitionOf(q)) continue;
        Log::Warning("QuestManager - dropped unknown quest " + q->QuestId + " from slot " + std::to_string(i));
        p->SetQuest(std::nullopt, i);
    }
}

void QuestManager::FillNewQuests() {
    Player* p = profile();
    const QuestSettings* s = catalogue();
    if (!p || !s) return;
    for (int i = 0; i < p->GetQuestCount(); ++i) {
        if (p->GetQuest(i)) continue;
        std::vector<const QuestDefinition*> candidates;
        for (const QuestDefinition& def : s->List) {
            if (def.Disabled || p->Level < def.MinLevel) continue;
            // At most one quest per type is dealt out. Slots filled earlier in this loop count
            // too: if slot 0 has just received a CollectGems quest, slot 1 cannot draw another.
            bool typeTaken = p->ExistQuest([&](const QuestState* q) {
                const QuestDefinition* held = definitionOf(q);
                return held && held->Type == def.Type;
            });
            if (!typeTaken) candidates.push_back(&def);
        }
        if (candidates.empty()) continue;
        // Both bounds are inclusive, hence the -1; on an empty list it would wrap round, which the
        // check above prevents.
        std::uniform_int_distribution<size_t> pick(0, candidates.size() - 1);
        const QuestDefinition* chosen = candidates[pick(questRandom)];
        p->SetQuest(QuestState{chosen->Id, 0}, i);
        if (VantorEvents* h = eventHub()) h->Fire_QuestAdded(chosen->Id, i);
    }
}

// The pointers lead into the profile, so UpdateQuests changes the stored counters through them.
// Use them before any slot is changed.
std::vector<QuestState*> QuestManager::GetQuestsByType(QuestType type) {
    Player* p = profile();
    if (!p) return {};
    return p->FilterQuests([&](const QuestState* q) {
        const QuestDefinition* def = definitionOf(q);
        return def && def->Type == type;
    });
}

void QuestManager::UpdateQuests(QuestType questType, int amount) {
    VantorEvents* h = eventHub();
    for (QuestState* q : GetQuestsByType(questType)) {
        // The counter is not capped at the quest's Value and may run past it.
        q->Counter = Player::SaturatingAdd(q->Counter, amount);
        if (h) h->Fire_QuestUpdated(q->QuestId);
    }
}

bool QuestManager::IsClaimPending(const std::string& questId) const {
    return std::find(pendingVideoClaims.begin(), pendingVideoClaims.end(), questId) != pendingVideoClaims.end();
}

void QuestManager::ClaimQuest(const std::string& questId) {
    Player* p = profile();
    const QuestSettings* s = catalogue();
    const QuestDefinition* def = s ? (*s)[questId] : nullptr;
    // A quest that is not in a slot (claimed already) or not in the catalogue has nothing to pay.
    if (!p || !def || !p->GetQuest(questId)) {
        Log::Warning("QuestManager - no quest " + questId + " to claim");
        return;
    }
    // The video of this quest is still playing: a second press must not ask for a second video.
    if (IsClaimPending(questId)) return;
    if (def->Type != QuestType::WatchVideoForGems) {
        payOut(questId, *def, true);
        return;
    }
    // Without a video to show, the claim would only use the quest up: it waits for one.
    AdManager* a = ads();
    if (!a || a->VideoInProgress() || !a->IsAvailable(AdType::RewardedVideo)) {
        Log::Warning("QuestManager - no video ready for quest " + questId + ", not claimed");
        return;
    }
    // Marked before ShowAd: if the result came back during that call, a later mark would never be
    // erased and would block the quest.
    pendingVideoClaims.push_back(questId);
    // The video may outlast this manager, so the callback holds a Ref and checks it instead of
    // using `this`.
    engine::Ref<QuestManager> self(this);
    auto onResult = [self, questId](const AdResult& result) {
        QuestManager* m = self.Get();
        if (!m) return;
        std::erase(m->pendingVideoClaims, questId);
        // Looked up again because the settings may have been reset during the video, leaving `def`
        // dangling.
        const QuestSettings* catalogue = m->catalogue();
        const QuestDefinition* d = catalogue ? (*catalogue)[questId] : nullptr;
        if (d) m->payOut(questId, *d, result.Status == AdStatus::Finished);
    };
    a->ShowAd(AdType::RewardedVideo, onResult, AdPlaces::Quest);
}

// A skipped or failed video uses the quest up all the same. Analytics hear of a claim only
// with gems it paid.
void QuestManager::payOut(const std::string& questId, const QuestDefinition& def, bool paid) {
    Player* p = profile();
    if (!p) return;
    if (paid && AnTracker::Instance) AnTracker::Instance->TrackQuestClaimed(questId, def.Reward);
    if (paid) p->AddMoney(def.Reward, MoneyPlaces::QuestClaim);
    // Removed before the refill, so the slot is free and the quest's type can be drawn again, even
    // the same quest.
    p->RemoveQuest(questId);
    if (VantorEvents* h = eventHub()) h->Fire_QuestClaimed(questId);
    FillNewQuests();
}

void QuestManager::HandleMoneyChanged(int amount, int, std::string place) {
    // Only level rewards count: chest prizes, quest pay-outs and the gem video do not.
    if (amount > 0 && place == MoneyPlaces::LevelFinishedScreen) UpdateQuests(QuestType::CollectGems, amount);
}

// One level can advance several types: unspotted but hit, with 4 kills and 1 hostage, it adds 1 to
// CompleteLevels, 1 to CompleteLevelWithoutBeingSpotted, 4 to KilledEnemies and 1 to SaveHostages.
void QuestManager::HandleLevelFinished(LevelResult result) {
    UpdateQuests(QuestType::CompleteLevels, 1);
    if (!result.Spotted) UpdateQuests(QuestType::CompleteLevelWithoutBeingSpotted, 1);
    if (!result.WasVantorHit) UpdateQuests(QuestType::CompleteLevelWithNoDamage, 1);
    UpdateQuests(QuestType::KilledEnemies, result.KilledEnemies);
    UpdateQuests(QuestType::SaveHostages, result.SavedHostages);
}

// Both arguments are ignored, so a skin of any kind counts.
void QuestManager::HandleSkinUnlocked(std::string, std::string) { UpdateQuests(QuestType::UnlockSkin, 1); }

}  // namespace Vantor::Quests
