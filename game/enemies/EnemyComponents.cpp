/*
 * Turns the component entries of level maps and templates into live enemy-side components: spawn
 * points, guards with their sight and weapons, bullets, muzzle flashes and hostages.
 * RegisterEnemyComponents ties each type name to a factory, and must run before data naming those
 * types is read. A factory lists the keys it accepts, makes the component, overwrites its defaults
 * with the values present and hands over ownership. Where a guard type's settings are named, they
 * are loaded on the spot and their templates test-built, with the current World remembering which
 * types have passed.
 */
#include <set>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/DataReader.h"
#include "engine/assets/NodePool.h"
#include "engine/core/World.h"
#include "engine/assets/NodeBuilder.h"
#include "engine/core/Layers.h"
#include "game/enemies/Bullet.h"
#include "game/enemies/EnemyController.h"
#include "game/enemies/EnemySpawnPoint.h"
#include "game/characters/HostageContainer.h"
#include "game/enemies/HostageController.h"
#include "game/enemies/HostageHitComponent.h"
#include "game/enemies/MuzzleFlash.h"
#include "game/enemies/Vision.h"
#include "game/enemies/VisionDetector2D.h"
#include "game/enemies/WallContainer.h"
#include "game/enemies/Weapon.h"
#include "game/enemies/EnemyComponents.h"
#include "game/model/settings/GameSettings.h"

namespace Vantor {

using engine::ComponentRegistry;
using engine::DataReader;

namespace {

// The templates a guard type names are built once now, so a wrong path fails at start-up with
// the file named rather than at the first shot.
// Each guard type is checked once per world: the factories run for every guard made.
struct CheckedGuardTypes {
    // Holds EnemySettings::Name values, not file paths; a name enters only after its templates
    // were built without an exception.
    std::set<std::string> names;
};

// Each built node is dropped at once, since only an exception from a bad template matters here. An
// empty path means the guard type names no such template and is skipped.
void CheckTemplatesNow(const EnemySettings& s) {
    for (const std::string* t : {&s.BulletTemplate, &s.GunFirePS, &s.EnemyVisualTemplate})
        if (!t->empty()) engine::NodeBuilder::FromTemplate(*t);
}

void CheckTemplates(const EnemySettings& s) {
    // Without a world there is nowhere to keep the set, so the templates are built on each call.
    if (!engine::World::HasCurrent()) return CheckTemplatesNow(s);
    std::set<std::string>& checked = engine::World::Current().Get<CheckedGuardTypes>().names;
    if (checked.count(s.Name)) return;
    CheckTemplatesNow(s);
    // Recorded last: if a build throws, the name stays out of the set and the next guard of this
    // type is checked again instead of passing unnoticed.
    checked.insert(s.Name);
}

// A file a spawn point names is read now; a missing or broken one is told with the map and
// the spawn point that name it: "Settings/Enemies/Gaurd.json: file not found (named by
// Levels/7.tmj at Enemies/Spawn_1.EnemySettings)".
template <class Load>
void ReadReferred(const DataReader& r, const char* key, Load load) {
    // Only AssetError gains the note; other exceptions pass through unchanged. The load runs
    // inside the try, so errors from files further down, such as a bullet template, are noted too.
    try {
        load();
    } catch (const engine::AssetError& e) {
        throw e.Noted("(named by " + r.File() + " at " + r.FieldPath(key) + ")");
    }
}

std::unique_ptr<engine::Component> MakeSpawnPoint(const DataReader& r) {
    r.CheckKnownKeys({"type", "EnemySettings", "EnemyAI"});
    auto s = std::make_unique<EnemySpawnPoint>();
    if (r.Has("EnemySettings")) {
        const std::string path = r.String("EnemySettings");
        // The template check sits inside the callback with the load, so a broken template is also
        // traced back to this spawn point.
        ReadReferred(r, "EnemySettings", [&] {
            s->enemySettings = LoadEnemySettings(path);
            CheckTemplates(*s->enemySettings);
        });
    }
    s->enemyAI = r.String("EnemyAI", "");
    // The loaded graph is not kept here: the component stores only the path, and this call brings
    // a bad file to light early.
    if (!s->enemyAI.empty()) ReadReferred(r, "EnemyAI", [&] { engine::Animator::LoadGraph(s->enemyAI); });
    return s;
}

std::unique_ptr<engine::Component> MakeEnemyController(const DataReader& r) {
    r.CheckKnownKeys({"type", "visionVisual", "visionDetector", "weapon", "skinContainer"});
    auto e = std::make_unique<EnemyController>();
    // The member's own default is the fallback, so a key left out leaves the path as the class set
    // it.
    e->visionVisualPath = r.String("visionVisual", e->visionVisualPath);
    e->visionDetectorPath = r.String("visionDetector", e->visionDetectorPath);
    e->weaponPath = r.String("weapon", e->weaponPath);
    e->skinContainerPath = r.String("skinContainer", e->skinContainerPath);
    return e;
}

// The look comes in by value as the starting point, so an object holding only outlineWidth changes
// the width and keeps both colours.
FanLook ReadLook(const DataReader& r, FanLook look) {
    r.CheckKnownKeys({"fill", "outline", "outlineWidth"});
    look.fill = r.Colour("fill", look.fill);
    look.outline = r.Colour("outline", look.outline);
    look.outlineWidth = r.Float("outlineWidth", look.outlineWidth);
    if (look.outlineWidth < 0) r.Fail("outlineWidth", "must not be negative");
    return look;
}

// A missing key keeps the default mask, but an empty array gives 0, which selects no layer.
// Repeating a name changes nothing, as the bits are ORed.
uint32_t ReadMask(const DataReader& r, const char* key, uint32_t def) {
    if (!r.Has(key)) return def;
    uint32_t mask = 0;
    for (const std::string& name : r.StringArray(key)) {
        int layer = engine::Layers::NameToLayer(name);
        if (layer < 0) r.Fail(key, "unknown layer \"" + name + "\"");
        mask |= engine::Layers::Mask(layer);
    }
    return mask;
}

std::unique_ptr<engine::Component> MakeVision(const DataReader& r) {
    // The range and angle are the guard type's (EnemySettings), not the template's.
    r.CheckKnownKeys({"type", "notDetectedMat", "detectedMat", "obstacle_mask", "precision", "refresh_rate"});
    auto v = std::make_unique<Vision>();
    if (r.Has("notDetectedMat")) v->notDetectedMat = ReadLook(r.Object("notDetectedMat"), v->notDetectedMat);
    if (r.Has("detectedMat")) v->detectedMat = ReadLook(r.Object("detectedMat"), v->detectedMat);
    v->obstacle_mask = ReadMask(r, "obstacle_mask", v->obstacle_mask);
    v->precision = r.Int("precision", v->precision);
    v->refresh_rate = r.Float("refresh_rate", v->refresh_rate);
    // Checked after reading, so the final value is tested whether it came from the data or the
    // default. A refresh_rate of 0 is accepted, a precision of 0 is not.
    if (v->precision <= 0) r.Fail("precision", "must be above 0");
    if (v->refresh_rate < 0) r.Fail("refresh_rate", "must not be negative");
    return v;
}

std::unique_ptr<engine::Component> MakeDetector(const DataReader& r) {
    r.CheckKnownKeys({"type"});  // the range and angle are the guard type's
    return std::make_unique<VisionDetector2D>();
}

std::unique_ptr<engine::Component> MakeWeapon(const DataReader& r) {
    // A guard's weapon takes its guard type's settings when the guard is set up; a weapon of its
    // own (a turret) may name them here.
    r.CheckKnownKeys({"type", "settings"});
    auto w = std::make_unique<Weapon>();
    if (r.Has("settings")) {
        w->settings = LoadEnemySettings(r.String("settings"));
        CheckTemplates(*w->settings);
    }
    return w;
}

std::unique_ptr<engine::Component> MakeBullet(const DataReader& r) {
    r.CheckKnownKeys({"type", "speed"});
    auto b = std::make_unique<Bullet>();
    b->speed = r.Float("speed", b->speed);
    // Zero is refused along with negatives: a bullet without speed would never reach its target
    // point.
    if (b->speed <= 0) r.Fail("speed", "must be above 0");
    return b;
}

std::unique_ptr<engine::Component> MakeMuzzleFlash(const DataReader& r) {
    r.CheckKnownKeys({"type", "count", "lifetime", "speed", "spread", "size", "color"});
    auto f = std::make_unique<MuzzleFlash>();
    f->count = r.Int("count", f->count);
    f->lifetime = r.Float("lifetime", f->lifetime);
    f->speed = r.Float("speed", f->speed);
    f->spread = r.Float("spread", f->spread);
    f->size = r.Float("size", f->size);
    f->color = r.Colour("color", f->color);
    // A count of 0 is accepted, while lifetime must be strictly positive.
    if (f->count < 0) r.Fail("count", "must not be negative");
    if (f->lifetime <= 0) r.Fail("lifetime", "must be above 0");
    return f;
}

std::unique_ptr<engine::Component> MakeHostage(const DataReader& r) {
    r.CheckKnownKeys({"type", "followDistance"});
    auto h = std::make_unique<HostageController>();
    h->followDistance = r.Float("followDistance", h->followDistance);
    if (h->followDistance < 0) r.Fail("followDistance", "must not be negative");
    return h;
}

}  // namespace

// The strings are the type names data files use, so renaming one breaks the files that still hold
// the old name.
void RegisterEnemyComponents() {
    ComponentRegistry::Register("EnemySpawnPoint", MakeSpawnPoint);
    ComponentRegistry::Register("EnemyController", MakeEnemyController);
    ComponentRegistry::Register("Vision", MakeVision);
    ComponentRegistry::Register("VisionDetector2D", MakeDetector);
    ComponentRegistry::Register("Weapon", MakeWeapon);
    ComponentRegistry::Register("Bullet", MakeBullet);
    ComponentRegistry::Register("MuzzleFlash", MakeMuzzleFlash);
    // Of the types registered here, only these two are opted into NodePool copies; another type
    // would need its own call.
    engine::NodePool::AllowCopies<Bullet>();
    engine::NodePool::AllowCopies<MuzzleFlash>();
    ComponentRegistry::Register("HostageController", MakeHostage);
    // The plain types have no factory here, so no settings of theirs are read in this code.
    ComponentRegistry::RegisterPlain<HostageHitComponent>("HostageHitComponent");
    ComponentRegistry::RegisterPlain<HostageContainer>("HostageContainer");
    ComponentRegistry::RegisterPlain<WallContainer>("WallContainer");
}

}  // namespace Vantor
