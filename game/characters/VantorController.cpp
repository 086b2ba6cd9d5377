/*
 * Carries out the orders given to the player's character and settles what happens when it touches
 * something. MoveTo and FetchHostage send it to a fixed place and drop any pursuit, while
 * TrackEnemy only records a guard, and Update then orders fresh paths as that guard moves. Kills,
 * rescues and key pickups come from trigger contacts, not from the orders themselves. When a walk
 * ends, a guard within reach takes precedence over the corner check. Death switches input,
 * colliders and followers off; Revive switches them back on and starts a protection timer, and the
 * alive flag is set when that timer ends.
 */
#include "game/characters/VantorController.h"

#include <algorithm>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioService.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/characters/CornerDetector.h"
#include "game/characters/MovingComponent.h"
#include "game/characters/SkinController.h"
#include "game/characters/VantorHpComponent.h"
#include "game/characters/VantorInput.h"
#include "game/stage/EffectManager.h"
#include "game/characters/EnemyRoster.h"
#include "game/characters/FollowerCharacter.h"
#include "game/characters/GuardCharacter.h"
#include "game/characters/HostageContainer.h"
#include "game/model/Platform.h"
#include "game/model/Player.h"
#include "game/model/Utils.h"
#include "game/model/VantorEvents.h"
#include "game/model/settings/GameSettings.h"
#include "game/progression/SkinStats.h"

namespace Vantor {

using engine::Vec3;

namespace {

// Squared ground units: 0.04 is a move of 0.2, so a guard that shifted by 0.3 (0.09) gets a new
// path and one that shifted by 0.1 (0.01) does not.
constexpr float kRetrackSqrDistance = 0.04f;  // a pursued guard that moved farther gets a new path

// An empty name means the animator on the root itself. Otherwise the node is looked up by name,
// and a missing node or one without an animator gives null, which callers check before use.
engine::Animator* AnimatorAt(const engine::Node& root, const std::string& name) {
    if (name.empty()) return root.GetComponent<engine::Animator>();
    engine::Node* n = root.FindDeep(name);
    return n ? n->GetComponent<engine::Animator>() : nullptr;
}

}  // namespace

// References are resolved before ApplyCharacterData, which pushes hit points and speed into the
// components found there and reads the skin.
void VantorController::Awake() {
    CharacterController::Awake();
    ResolveReferences();
    if (movingComponent) movingComponent->MovingFinished.Subscribe(this, &VantorController::HandleReachedDestination);
    if (VantorEvents* events = VantorEvents::Instance) {
        events->AllEnemiesKilled.Subscribe(this, &VantorController::HandleAllEnemiesKilled);
        hub = events;
    }
    ApplyCharacterData();
}

// A pointer set beforehand wins, because each lookup runs only while its pointer is null. The
// hostage container is the one part created when the node lacks it.
void VantorController::ResolveReferences() {
    engine::Node& n = node();
    if (!hp) hp = n.GetComponent<VantorHpComponent>();
    if (!input) input = n.GetComponent<VantorInput>();
    if (!corner) corner = n.GetComponent<CornerDetector>();
    if (!hostageContainer) hostageContainer = n.GetComponent<HostageContainer>();
    if (!hostageContainer) hostageContainer = n.AddComponent<HostageContainer>();
    if (!skin) skin = n.GetComponent<SkinController>();
    // Dressing comes before CharacterAnimation is read, since that animator belongs to the model
    // being put on.
    if (skin) skin->Dress();
    // The worn skin's model carries the character's animations.
    if (!characterAnimation && skin) characterAnimation = skin->CharacterAnimation;
    // Reached with no animator yet when there is no skin or its model brought none; the name is
    // the fallback.
    if (!characterAnimation) characterAnimation = AnimatorAt(n, characterAnimationName);
    if (!noiseAnimation) noiseAnimation = AnimatorAt(n, noiseAnimationName);
}

void VantorController::OnDestroy() {
    if (movingComponent) movingComponent->MovingFinished.Unsubscribe(this, &VantorController::HandleReachedDestination);
    // Leaves the hub joined in Awake, not whichever one Instance names by now.
    if (VantorEvents* events = hub.Get())
        events->AllEnemiesKilled.Unsubscribe(this, &VantorController::HandleAllEnemiesKilled);
}

// Shared by Awake, Wear and Revive, so changing the skin or reviving hands the full hit points to
// Init again, whatever was left before.
void VantorController::ApplyCharacterData() {
    // No skin worn: the standard one's figures, worked out where every skin's are.
    const SkinStats stats = skin ? skin->StatsFor(settings)
                                 : SkinStats::For(SkinDefinition{}, settings, SkinStats::CurrentLevelCoefficient());
    wornStats = stats;
    if (hp) hp->Init(stats.health);
    if (movingComponent) movingComponent->SetMoveSpeed(stats.speed);
}

void VantorController::Wear(const SkinDefinition& skinDef) {
    if (!skin) return;
    skin->ApplySkinVisual(skinDef);
    // Has to be overwritten here: ResolveReferences fills this pointer only when it is null, so it
    // would go on naming the previous model's animator.
    characterAnimation = skin->CharacterAnimation;
    ApplyCharacterData();
}

float VantorController::GetHp() const { return hp ? hp->GetHP() : 0.0f; }

float VantorController::GetTotalHp() const { return hp ? hp->GetTotalHP() : 0.0f; }

void VantorController::Update() {
    // Runs ahead of the early return below, so protection counts down whether or not a guard is
    // being pursued.
    StepProtection();
    if (characterAnimation && movingComponent) characterAnimation->SetBool("moving", movingComponent->IsMoving());
    GuardCharacter* enemy = trackedEnemy.Get();
    if (!enemy || !movingComponent) return;
    Vec3 at = enemy->node().Position();
    // Measured from the position of the last order, not from the last frame, so slow steps add up:
    // at 0.06 a frame, the third frame gives 0.0324 and the fourth 0.0576, which triggers the new
    // path.
    if ((at - lastEnemyTrackedPosition).SqrLength() > kRetrackSqrDistance) {
        lastEnemyTrackedPosition = at;
        movingComponent->MoveTo(at);
    }
}

// Null is accepted: it ends the pursuit and plays no effect.
void VantorController::TrackEnemy(GuardCharacter* enemy) {
    // From the origin, so the next frame plans a path (unless the guard stands at the origin).
    lastEnemyTrackedPosition = {};
    if (EffectManager* effects = EffectManager::Instance; effects && enemy)
        effects->PlaySaveHostageEffect(enemy->node().Position(), &enemy->node());
    trackedEnemy = enemy;
}

void VantorController::MoveTo(Vec3 pos) {
    // Without this, Update would send the Vantor back after the guard as soon as that guard moved
    // far enough.
    trackedEnemy = nullptr;
    if (movingComponent) movingComponent->MoveToNearest(Utils::AlignPositionToGrid(pos));
}

void VantorController::FetchHostage(FollowerCharacter& hostage) {
    trackedEnemy = nullptr;
    // Uses the hostage's exact position, without the grid alignment MoveTo applies, because the
    // rescue depends on the colliders meeting.
    if (movingComponent) movingComponent->MoveTo(hostage.node().Position());
}

void VantorController::OnClicked() {
    if (VantorEvents* events = VantorEvents::Instance) events->Fire_VantorMakeNoise(this);
    if (noiseAnimation) noiseAnimation->SetTrigger("play");
}

// The tag is read from the collider's own node, but the guard or hostage component may sit on a
// parent. A key has no such lookup: the tagged node itself is what gets destroyed.
void VantorController::OnTriggerEnter(engine::Collider& other) {
    engine::Node& n = other.node();
    if (n.tag == "Enemy") {
        if (auto* enemy = n.GetComponentInParent<GuardCharacter>()) HandleEnemyContact(*enemy, other);
    } else if (n.tag == "Hostage") {
        if (auto* hostage = n.GetComponentInParent<FollowerCharacter>()) HandleHostageContact(*hostage);
    } else if (n.tag == "Key") {
        HandleKeyContact(n);
    }
}

// A guard without a front shield can be killed from any side, a shielded one only when IsBehind
// holds, and either only while the Vantor is moving. Contact while standing still kills nobody.
void VantorController::HandleEnemyContact(GuardCharacter& enemy, engine::Collider& other) {
    // A guard already down can still be reported by this physics step; it dies once.
    if (!enemy.IsAlive()) return;
    bool shielded = enemy.HasFrontShield();
    bool mayKill = !shielded || Utils::IsBehind(node(), enemy.node());
    if (mayKill) {
        if (movingComponent && movingComponent->IsMoving()) {
            PlayKillSound();
            if (EffectManager* effects = EffectManager::Instance) {
                effects->PlayKilledEffect(other.node().Position());
                effects->PlayKillRewardEffect(&node());
            }
            // Compared before Die, so the answer does not depend on what dying does to the
            // reference.
            bool pursued = trackedEnemy.Get() == &enemy;
            enemy.Die();
            if (pursued) trackedEnemy = nullptr;
        }
    } else if (movingComponent) {
        movingComponent->Stop();
    }
    // Also ends the pursuit of a different guard. If it were kept after a blocked contact, Update
    // could order another walk straight into the shield.
    if (shielded) trackedEnemy = nullptr;
}

void VantorController::HandleHostageContact(FollowerCharacter& hostage) {
    if (!hostageContainer) return;
    auto& list = hostageContainer->Hostages;
    // A hostage already collected can touch the Vantor again; the list check keeps it from being
    // added and announced twice.
    if (std::find(list.begin(), list.end(), &hostage) != list.end()) return;
    if (EffectManager* effects = EffectManager::Instance)
        effects->PlaySaveHostageEffect(hostage.node().Position(), &hostage.node());
    hostage.Follow(this);
    list.push_back(&hostage);
    // Raised after the hostage is in the list, so listeners that read the container find it there.
    HostageSaved.Invoke(&hostage);
}

void VantorController::HandleKeyContact(engine::Node& key) {
    world().Destroy(&key);
    // The effect gets the Vantor's node, as the key's node has just been handed to Destroy.
    if (EffectManager* effects = EffectManager::Instance) effects->PlayKeyCollectEffect(&node());
    KeyCollected.Invoke();
}

void VantorController::PlayKillSound() {
    engine::AudioService* audio = Platform::audio;
    if (audio && !settings.ShootSfx.empty()) audio->PlayOneShot(audio->LoadClip(settings.ShootSfx));
}

void VantorController::HandleReachedDestination() {
    // The order of the tests matters: a dead Vantor does neither, and the corner check runs only
    // if no guard was in reach.
    if (alive && !KillEnemiesInRadius() && corner) corner->Check();
}

// Kills nobody directly: it orders a walk, and the contact at its end goes through
// HandleEnemyContact with its shield rule. Returns true if at least one guard was in reach.
bool VantorController::KillEnemiesInRadius() {
    if (!roster || !movingComponent) return false;
    // Squared to match SqrDistanceTo2D. With a KillRadius of 2 the limit is 4: a guard 1.9 away
    // (3.61) counts, one exactly 2 away does not.
    float reach = settings.KillRadius * settings.KillRadius;
    bool hit = false;
    // Every guard in reach gets a walk order, so the last one in the list is the one walked to.
    for (int i = 0; i < roster->GuardCount(); ++i) {
        GuardCharacter* enemy = roster->GuardAt(i);
        if (!enemy->IsAlive() || SqrDistanceTo2D(enemy->node()) >= reach) continue;
        movingComponent->MoveTo(enemy->node().Position());
        hit = true;
    }
    return hit;
}

void VantorController::HandleAllEnemiesKilled() {
    if (movingComponent) movingComponent->Stop();
    if (hostageContainer)
        for (FollowerCharacter* h : hostageContainer->Hostages) h->StopFollowing();
}

void VantorController::CustomDie() {
    protectedFor = -1;
    if (characterAnimation) characterAnimation->SetTrigger("die");
    if (hp) hp->Hide();
    // Update does not test the alive flag, so a reference left here would keep a dead Vantor
    // walking after its guard.
    trackedEnemy = nullptr;
    if (input) input->SetEnabled(false);
    SetCollidersEnabled(false);
    // The hostages stop but stay in the list, which is how Revive knows whom to set following
    // again.
    if (hostageContainer)
        for (FollowerCharacter* h : hostageContainer->Hostages) h->StopFollowing();
    if (movingComponent) movingComponent->Stop();
}

// Does not set the alive flag; StepProtection does so when the protection ends. A missing setting
// or a negative duration counts as 0, and protection then ends at the next Update.
void VantorController::Revive() {
    const GameSettings* settingsAsset = GameSettings::Instance();
    protectionMin = settingsAsset ? std::max(0.0f, settingsAsset->AfterReviveImmortalityDuration) : 0.0f;
    protectedFor = 0;
    ApplyCharacterData();
    if (characterAnimation) characterAnimation->SetTrigger("revive");
    if (hp) hp->Show();
    if (input) input->SetEnabled(true);
    SetCollidersEnabled(true);
    if (hostageContainer)
        for (FollowerCharacter* h : hostageContainer->Hostages) h->Follow(this);
}

// A revived Vantor standing in a cone would be shot the moment its protection ends: it ends
// only once no guard has it in sight, or at the cap.
void VantorController::StepProtection() {
    if (!Protected()) return;
    protectedFor += engine::Time::deltaTime;
    if (protectedFor < protectionMin) return;
    // With a minimum of 2 seconds, protection is unconditional up to 2, continues while a guard
    // has the Vantor in sight, and ends at 6 at the latest.
    if (protectedFor < protectionMin * kProtectionCap && InSightOfAGuard()) return;
    protectedFor = -1;
    SetAliveFlag();
}

bool VantorController::InSightOfAGuard() const {
    if (!roster) return false;
    for (int i = 0; i < roster->GuardCount(); ++i)
        if (GuardCharacter* g = roster->GuardAt(i); g && g->IsAlive() && g->HasInSight(node())) return true;
    return false;
}

float VantorController::ProtectionShare() const {
    if (!Protected()) return 0.0f;
    // Measured against the cap, not the minimum: with a minimum of 2 the longest is 6, so 1.5
    // seconds after the revive the share is 0.75. The test below avoids dividing by a zero
    // duration.
    float longest = protectionMin * kProtectionCap;
    return longest > 0 ? std::clamp(1.0f - protectedFor / longest, 0.0f, 1.0f) : 0.0f;
}

void VantorController::SetCollidersEnabled(bool on) {
    // Collected first, so the component list is not being walked while SetEnabled runs. Only
    // colliders on this node are switched, not those on its children.
    std::vector<engine::Collider*> colliders;
    for (auto& c : node().Components())
        if (auto* collider = dynamic_cast<engine::Collider*>(c.get())) colliders.push_back(collider);
    for (engine::Collider* c : colliders) c->SetEnabled(on);
}

}  // namespace Vantor
