/*
 * Runs one guard by turning events into triggers on its animator's graph and into movement orders.
 * Awake finds the parts, then Init shares the settings with them, builds the visual and joins the
 * event hub, so Init needs Awake to have run. Handlers then set triggers, and the states made in
 * BuildVisual act on the guard through its GuardBody methods. A part may be null, in which case
 * the work that needs it is skipped.
 */
#include "game/enemies/EnemyController.h"

#include <cstdio>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioService.h"
#include "engine/assets/NodeBuilder.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "game/characters/CharacterVisual.h"
#include "game/characters/MovingComponent.h"
#include "game/characters/VantorController.h"
#include "game/enemies/EnemyStateFactory.h"
#include "game/enemies/EnemyTargeting.h"
#include "game/enemies/Vision.h"
#include "game/enemies/VisionDetector2D.h"
#include "game/enemies/Weapon.h"
#include "game/model/Platform.h"
#include "game/model/Utils.h"
#include "game/model/VantorEvents.h"

namespace Vantor {

using engine::Log;
using engine::Node;
using engine::Vec3;

namespace {
// Lets Tuning return a valid reference for a guard that has no settings.
const EnemySettings kNoSettings{};

std::string FormatPlace(Vec3 p) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "(%.1f, %.1f, %.1f)", p.x, p.y, p.z);
    return buf;
}
}  // namespace

void EnemyController::Awake() {
    CharacterController::Awake();
    collider = node().GetComponent<engine::Collider>();
    if (Node* n = FindPart(visionVisualPath)) visionVisual = n->GetComponent<Vision>();
    if (Node* n = FindPart(visionDetectorPath)) visionDetector = n->GetComponent<VisionDetector2D>();
    if (Node* n = FindPart(weaponPath)) weapon = n->GetComponent<Weapon>();
    skinContainer = FindPart(skinContainerPath);
}

// An empty path returns null silently, while a path that leads to no node is also logged.
Node* EnemyController::FindPart(const std::string& path) const {
    if (path.empty()) return nullptr;
    Node* n = node().Find(path);
    if (!n) Log::Error("Enemy " + node().name + " has no part \"" + path + "\"");
    return n;
}

// The hub holds this guard as a subscriber, so it must be left before the guard is gone.
void EnemyController::OnDestroy() { UnsubscribeHub(); }

// Name and index are set before the settings check, so the error already carries the new name.
// Without settings the guard gets no visual and no hub subscription, and so hears no shots, deaths
// or noises.
void EnemyController::Init(std::shared_ptr<const EnemySettings> enemySettings, int index) {
    settings = std::move(enemySettings);
    spawnIndex = index;
    node().name = "Enemy_" + std::to_string(index);
    if (!settings) {
        Log::Error("Enemy " + node().name + " has no settings");
        return;
    }
    // Its parts read the one record: the cone, the detector and the gun of this guard type.
    if (visionVisual) visionVisual->settings = settings;
    if (weapon) weapon->settings = settings;
    if (visionDetector) {
        visionDetector->settings = settings;
        // Unsubscribing first keeps a repeated Init from registering the handler twice.
        visionDetector->DetectionStarted.Unsubscribe(this, &EnemyController::HandleVantorDetected);
        visionDetector->DetectionStarted.Subscribe(this, &EnemyController::HandleVantorDetected);
    }
    BuildVisual();
    SubscribeHub();
}

// Reads settings without a test, relying on Init to have returned early when there are none. The
// animator pointer is reset along with the old visual it belonged to; if the template is empty it
// stays null and later triggers go nowhere.
void EnemyController::BuildVisual() {
    if (!skinContainer) return;
    CharacterVisual::Clear(*skinContainer);
    animator = nullptr;
    if (settings->EnemyVisualTemplate.empty()) {
        Log::Error("Enemy " + node().name + " has no visual template");
        return;
    }
    // The behaviours must be known before the copy's animator wakes and makes its machine.
    std::unique_ptr<Node> copy = engine::NodeBuilder::FromTemplate(settings->EnemyVisualTemplate);
    std::vector<engine::Animator*> animators;
    copy->GetComponentsInChildren(animators, true);
    for (engine::Animator* a : animators) a->factory = MakeEnemyStateFactory(this);
    // Ownership of the copy passes on here, yet the collected animator pointers are used
    // afterwards, so the same nodes must live on in the container. The first animator found
    // receives the guard's triggers.
    Node* visual = CharacterVisual::Replace(*skinContainer, std::move(copy));
    animator = animators.empty() ? nullptr : animators.front();
    if (weapon) weapon->Init(visual);
}

// A set hub means the guard has already joined, so a second call adds nothing.
void EnemyController::SubscribeHub() {
    VantorEvents* events = VantorEvents::Instance;
    if (!events || hub) return;
    hub = events;
    events->EnemyKilled.Subscribe(this, &EnemyController::HandleCharacterKilled);
    events->EnemyFired.Subscribe(this, &EnemyController::HandleEnemyFired);
    events->VantorMakeNoise.Subscribe(this, &EnemyController::HandleVantorMakeNoise);
}

// Leaves the hub that was joined, not whatever Instance holds now, then clears it so that
// SubscribeHub can join again.
void EnemyController::UnsubscribeHub() {
    if (VantorEvents* events = hub.Get()) {
        events->EnemyKilled.Unsubscribe(this, &EnemyController::HandleCharacterKilled);
        events->EnemyFired.Unsubscribe(this, &EnemyController::HandleEnemyFired);
        events->VantorMakeNoise.Unsubscribe(this, &EnemyController::HandleVantorMakeNoise);
    }
    hub = nullptr;
}

// The line is logged even without an animator, so it does not prove that a graph received the
// trigger.
void EnemyController::SetAnimationTrigger(const std::string& trigger) {
    Log::Info({"Enemy - SetAnimationTrigger ", node().name, " set trigger ", trigger});
    if (animator) animator->SetTrigger(trigger);
}

void EnemyController::SetRuntimeAnimationController(const std::string& graphPath) {
    if (animator) animator->SetGraph(graphPath);
}

// An agent, when there is one, has to make the jump itself; the node is moved directly only
// without it.
void EnemyController::WarpAgent(Vec3 position) {
    if (auto* agent = node().GetComponent<engine::NavMeshAgent>())
        agent->Warp(position);
    else
        node().SetPosition(position);
}

void EnemyController::CustomDie() {
    if (movingComponent) movingComponent->Stop();
    // Colliders are gathered first and switched off in a second pass, so none changes state while
    // the component list is being walked. Only those on the guard's own node are covered, not
    // those on child nodes.
    std::vector<engine::Collider*> colliders;
    for (auto& c : node().Components())
        if (auto* col = dynamic_cast<engine::Collider*>(c.get())) colliders.push_back(col);
    for (engine::Collider* c : colliders) c->SetEnabled(false);
    SetAnimationTrigger("die");
}

const EnemySettings& EnemyController::Tuning() const { return settings ? *settings : kNoSettings; }

void EnemyController::SetConeAlerted(bool on) {
    if (visionVisual) visionVisual->SetAlerted(on);
}

VantorController* EnemyController::Vantor() const {
    // The flag is kept apart from the pointer so that a search that found nothing is not repeated
    // on later calls.
    if (!vantorLookedUp) {
        vantor = engine::World::Current().FindComponent<VantorController>();
        vantorLookedUp = true;
    }
    return vantor.Get();
}

Node* EnemyController::ShootableTarget() const {
    VantorController* v = Vantor();
    return v ? EnemyTargeting::GetShootableTargetForEnemy(*this, *v) : nullptr;
}

Node* EnemyController::ChaseTarget() const {
    VantorController* v = Vantor();
    return v ? &v->node() : nullptr;
}

// The event goes out even if there is no weapon or sound. Other guards receive it in
// HandleEnemyFired and may come to check the shooter's position.
void EnemyController::FireAt(Node& target) {
    if (weapon) weapon->Shoot(&target);
    if (engine::AudioService* audio = Platform::audio; audio && !Tuning().ShootSfx.empty())
        audio->PlayOneShot(audio->LoadClip(Tuning().ShootSfx));
    if (VantorEvents::Instance) VantorEvents::Instance->Fire_EnemyFired(this);
}

// Leaves the animator running, because EnemyStateDying waits for its clip to finish. Switching off
// the detector's node also makes HasInSight return false.
void EnemyController::Disable() {
    if (collider) collider->SetEnabled(false);
    if (movingComponent) movingComponent->Stop();
    if (visionVisual) visionVisual->node().SetActive(false);
    if (visionDetector) visionDetector->node().SetActive(false);
}

bool EnemyController::HasInSight(const Node& target) const {
    return alive && visionDetector && visionDetector->node().ActiveInHierarchy() && visionDetector->InSight(target);
}

void EnemyController::VantorDied() { SetAnimationTrigger("patrol"); }

// The trigger is set before the listeners of VantorDetected run.
void EnemyController::HandleVantorDetected(Node*) {
    SetAnimationTrigger("follow");
    VantorDetected.Invoke();
}

// The hub also reports this guard's own death, which must not send it to check its own position.
void EnemyController::HandleCharacterKilled(EnemyController* character) {
    if (character && character != this) CheckPlace(character->node().Position());
}

void EnemyController::HandleEnemyFired(EnemyController* fireEnemy) {
    if (fireEnemy && fireEnemy != this) CheckPlace(fireEnemy->node().Position());
}

void EnemyController::HandleVantorMakeNoise(VantorController* vantor) {
    if (vantor) CheckPlace(vantor->node().Position());
}

void EnemyController::CheckPlace(Vec3 place) {
    if (!alive) return;
    float listen = settings ? settings->ListenDistance : 0.0f;
    // Compares squares to avoid a root. With a ListenDistance of 10, a place 6 and 8 units away on
    // two axes gives 100 >= 100 and is ignored, so the limit itself is out of earshot. Without
    // settings the limit is 0 and every place is ignored.
    if ((node().Position() - place).SqrLength() >= listen * listen) return;
    Vec3 point;
    if (Utils::RandomPointOnNavMesh(place, 2.0f, point)) {
        // The destination must be given here, since EnemyStateCheckPlace only starts the agent and
        // sets its speed. If no point is found, the guard carries on with what it was doing.
        if (movingComponent) movingComponent->MoveTo(point);
        SetAnimationTrigger("check_place");
    } else {
        Log::Error("Enemy " + node().name + " could not check place " + FormatPlace(place) + " that is not navmesh");
    }
}

std::string EnemyController::StateName() const { return animator ? animator->CurrentState() : std::string(); }

}  // namespace Vantor
