/*
 * Turns entries of scene and template files into character components. RegisterCharacterComponents
 * ties type names to factories; when a factory runs, it builds the component, replaces its
 * defaults with the values the reader holds, and hands over ownership through a unique_ptr. Range
 * checks report through the reader's Fail, naming the key. References to other nodes are kept as
 * names, so a factory needs nothing but its own entry. Registration has to come before such files
 * are built.
 */
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/DataReader.h"
#include "engine/render/LineRenderer.h"
#include "game/characters/AgentMoving.h"
#include "game/characters/AnimationSpeed.h"
#include "game/characters/ArrowTip.h"
#include "game/characters/CornerDetector.h"
#include "game/characters/KeyController.h"
#include "game/characters/ManualMoving.h"
#include "game/characters/SkinController.h"
#include "game/characters/VantorArrow.h"
#include "game/characters/VantorController.h"
#include "game/characters/VantorHitComponent.h"
#include "game/characters/VantorHpComponent.h"
#include "game/characters/VantorInput.h"
#include "game/characters/VantorNoise.h"
#include "game/characters/CharacterComponents.h"

namespace Vantor {

using engine::ComponentRegistry;
using engine::DataReader;

namespace {

// The nested settings object has its own key list, without "type", which belongs to the component
// entry around it.
VantorSettings ReadVantorSettings(const DataReader& s) {
    s.CheckKnownKeys({"DefaultSpeed", "TotalHP", "KillRadius", "ShootSfx"});
    VantorSettings v;
    // These three are read with no fallback, unlike the sound below, which may be left out and is
    // then empty.
    v.DefaultSpeed = s.Float("DefaultSpeed");
    v.TotalHP = s.Float("TotalHP");
    v.KillRadius = s.Float("KillRadius");
    v.ShootSfx = s.String("ShootSfx", "");
    // Zero speed or zero health is refused, while a kill radius of exactly 0 is accepted.
    if (v.DefaultSpeed <= 0) s.Fail("DefaultSpeed", "must be above 0");
    if (v.TotalHP <= 0) s.Fail("TotalHP", "must be above 0");
    if (v.KillRadius < 0) s.Fail("KillRadius", "must be 0 or more");
    return v;
}

std::unique_ptr<engine::Component> MakeVantorController(const DataReader& r) {
    r.CheckKnownKeys({"type", "settings", "characterAnimation", "noiseAnimation"});
    auto v = std::make_unique<VantorController>();
    v->settings = ReadVantorSettings(r.Object("settings"));
    // Passing the current value as fallback keeps the default declared in the class when the key
    // is absent.
    v->characterAnimationName = r.String("characterAnimation", v->characterAnimationName);
    v->noiseAnimationName = r.String("noiseAnimation", v->noiseAnimationName);
    return v;
}

std::unique_ptr<engine::Component> MakeManualMoving(const DataReader& r) {
    r.CheckKnownKeys({"type", "rotateSpeed", "moveSpeed"});
    auto m = std::make_unique<ManualMoving>();
    m->rotateSpeed = r.Float("rotateSpeed", m->rotateSpeed);
    m->moveSpeed = r.Float("moveSpeed", m->moveSpeed);
    return m;
}

// Only rotateSpeed is taken from the entry; the agent itself is found later, in
// AgentMoving::Awake.
std::unique_ptr<engine::Component> MakeAgentMoving(const DataReader& r) {
    auto m = std::make_unique<AgentMoving>();
    m->rotateSpeed = r.Float("rotateSpeed", m->rotateSpeed);
    return m;
}

std::unique_ptr<engine::Component> MakeVantorArrow(const DataReader& r) {
    r.CheckKnownKeys({"type", "height", "line", "tip"});
    auto a = std::make_unique<VantorArrow>();
    a->height = r.Float("height", a->height);
    // Only the names are stored; no node is looked up while the entry is read.
    a->lineName = r.String("line", a->lineName);
    a->tipName = r.String("tip", a->tipName);
    return a;
}

std::unique_ptr<engine::Component> MakeHp(const DataReader& r) {
    r.CheckKnownKeys({"type", "maxHpCircleFill", "hpCircle", "hpCircleBg"});
    auto h = std::make_unique<VantorHpComponent>();
    h->maxHpCircleFill = r.Float("maxHpCircleFill", h->maxHpCircleFill);
    h->hpCircleName = r.String("hpCircle", h->hpCircleName);
    h->hpCircleBgName = r.String("hpCircleBg", h->hpCircleBgName);
    // Tested after the read, so the class default is held to the range too; both 0 and 1 pass, 1.2
    // fails.
    if (h->maxHpCircleFill < 0 || h->maxHpCircleFill > 1) r.Fail("maxHpCircleFill", "must lie in 0..1");
    return h;
}

std::unique_ptr<engine::Component> MakeNoise(const DataReader& r) {
    r.CheckKnownKeys({"type", "characterTouchRadius", "touchActivationTime"});
    auto n = std::make_unique<VantorNoise>();
    n->characterTouchRadius = r.Float("characterTouchRadius", n->characterTouchRadius);
    n->touchActivationTime = r.Float("touchActivationTime", n->touchActivationTime);
    return n;
}

std::unique_ptr<engine::Component> MakeCornerDetector(const DataReader& r) {
    r.CheckKnownKeys({"type", "maxDistance", "rotateSpeed"});
    auto c = std::make_unique<CornerDetector>();
    c->maxDistance = r.Float("maxDistance", c->maxDistance);
    c->rotateSpeed = r.Float("rotateSpeed", c->rotateSpeed);
    // The corner rays use this as their length, so it must be positive to reach a wall.
    if (c->maxDistance <= 0) r.Fail("maxDistance", "must be above 0");
    return c;
}

std::unique_ptr<engine::Component> MakeAnimationSpeed(const DataReader& r) {
    auto a = std::make_unique<AnimationSpeed>();
    // Multiplies the agent's speed: at the default 1.25, an agent speed of 4 sets the animator to
    // 5.
    a->speedFactor = r.Float("speedFactor", a->speedFactor);
    return a;
}

std::unique_ptr<engine::Component> MakeSkinController(const DataReader& r) {
    r.CheckKnownKeys({"type", "skinContainer"});
    auto s = std::make_unique<SkinController>();
    s->skinContainerName = r.String("skinContainer", s->skinContainerName);
    return s;
}

}  // namespace

// The strings are the names files use, so renaming one breaks the files that mention it.
void RegisterCharacterComponents() {
    ComponentRegistry::Register("SkinController", MakeSkinController);
    ComponentRegistry::Register("VantorController", MakeVantorController);
    ComponentRegistry::Register("ManualMoving", MakeManualMoving);
    ComponentRegistry::Register("AgentMoving", MakeAgentMoving);
    ComponentRegistry::Register("VantorArrow", MakeVantorArrow);
    ComponentRegistry::Register("VantorHpComponent", MakeHp);
    ComponentRegistry::Register("VantorNoise", MakeNoise);
    ComponentRegistry::Register("CornerDetector", MakeCornerDetector);
    ComponentRegistry::Register("AnimationSpeed", MakeAnimationSpeed);
    // These types take no values from their entry, so they have no factory function above.
    ComponentRegistry::RegisterPlain<ArrowTip>("ArrowTip");
    ComponentRegistry::RegisterPlain<VantorHitComponent>("VantorHitComponent");
    ComponentRegistry::RegisterPlain<VantorInput>("VantorInput");
    ComponentRegistry::RegisterPlain<KeyController>("KeyController");
}

}  // namespace Vantor
