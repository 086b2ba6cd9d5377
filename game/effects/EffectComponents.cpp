/*
 * Turns the data of effect templates into components: each Make function is registered under a
 * type name, creates its component, fills the fields from the reader and hands over ownership. A
 * component's own initial values serve as the defaults, so a template needs to list just what
 * differs from them. Bad values are reported through DataReader::Fail together with their key,
 * while the effect is being built and not once it plays. RegisterEffectComponents has to run
 * before a template naming these types is built.
 */
#include "game/effects/EffectComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/DataReader.h"
#include "engine/render/ParticleSystem.h"
#include "game/effects/AnimationEffect.h"
#include "game/effects/FloatUpAnimation.h"
#include "game/effects/KillReward.h"
#include "game/effects/ParticleAttractor.h"
#include "game/effects/ParticleBurst.h"
#include "game/effects/ParticleForceField.h"
#include "game/effects/RewardPS.h"
#include "game/effects/Rotation.h"
#include "game/effects/TweenedBump.h"
#include "game/effects/TweenedBumpLooped.h"

namespace Vantor {

using engine::ComponentRegistry;
using engine::DataReader;

namespace {

// A [min, max] pair of numbers.
engine::Vec2 Range(const DataReader& r, std::string_view key, engine::Vec2 def) {
    // An absent key returns the default as it is; the checks below apply just to pairs from the
    // data.
    if (!r.Has(key)) return def;
    const nlohmann::json& v = r.Json()[std::string(key)];
    // Has to come before get<float>(), which on a string would throw the JSON library's own error
    // without naming the key. A lone 1.5 and [1, 2, 3] are both refused here.
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
        r.Fail(key, "expected [min, max]");
    engine::Vec2 out{v[0].get<float>(), v[1].get<float>()};
    // Equal ends pass, so [2, 2] gives a fixed value, while [2, 1] is refused.
    if (out.x > out.y) r.Fail(key, "min must not exceed max");
    return out;
}

std::unique_ptr<engine::Component> MakeParticleBurst(const DataReader& r) {
    // A field added below needs its key in this list too. Without the check a misspelt key would
    // go unseen and its field would quietly keep the default. "type" is listed although the
    // function doesn't read it, because it sits in the same object.
    r.CheckKnownKeys({"type", "burstCount", "emissionRate", "emissionDuration", "speed", "lifetime", "size",
                        "upward", "colorA", "colorB", "offset", "destroyWhenDone"});
    auto b = std::make_unique<ParticleBurst>();
    b->burstCount = r.Int("burstCount", b->burstCount);
    b->emissionRate = r.Float("emissionRate", b->emissionRate);
    b->emissionDuration = r.Float("emissionDuration", b->emissionDuration);
    b->speed = Range(r, "speed", b->speed);
    b->lifetime = Range(r, "lifetime", b->lifetime);
    b->size = Range(r, "size", b->size);
    b->upward = r.Float("upward", b->upward);
    b->colorA = r.Colour("colorA", b->colorA);
    // Read after colorA because it falls back on it: colorA alone gives both fields that colour,
    // with neither key both initial colours stay, and colorB alone leaves colorA at its initial
    // value.
    b->colorB = r.Colour("colorB", r.Has("colorA") ? b->colorA : b->colorB);
    b->offset = r.Vector3("offset", b->offset);
    b->destroyWhenDone = r.Bool("destroyWhenDone", b->destroyWhenDone);
    if (b->burstCount < 0) r.Fail("burstCount", "must not be negative");
    if (b->emissionRate < 0) r.Fail("emissionRate", "must not be negative");
    // Range keeps min at or below max, so testing min covers the whole pair; [0, 1] is refused.
    if (b->lifetime.x <= 0) r.Fail("lifetime", "must be above 0");
    return b;
}

std::unique_ptr<engine::Component> MakeRewardPS(const DataReader& r) {
    r.CheckKnownKeys({"type", "forceFieldTimer"});
    auto c = std::make_unique<RewardPS>();
    c->forceFieldTimer = r.Float("forceFieldTimer", c->forceFieldTimer);
    return c;
}

std::unique_ptr<engine::Component> MakeForceField(const DataReader& r) {
    r.CheckKnownKeys({"type", "strength", "radius"});
    auto c = std::make_unique<ParticleForceField>();
    c->strength = r.Float("strength", c->strength);
    c->radius = r.Float("radius", c->radius);
    if (c->radius < 0) r.Fail("radius", "must not be negative");
    return c;
}

std::unique_ptr<engine::Component> MakeAttractor(const DataReader& r) {
    r.CheckKnownKeys({"type", "delay"});
    auto c = std::make_unique<ParticleAttractor>();
    c->delay = r.Float("delay", c->delay);
    return c;
}

std::unique_ptr<engine::Component> MakeFloatUp(const DataReader& r) {
    r.CheckKnownKeys({"type", "height", "duration"});
    auto c = std::make_unique<FloatUpAnimation>();
    c->height = r.Float("height", c->height);
    c->duration = r.Float("duration", c->duration);
    // Zero is refused as well: FloatUpAnimation::Progress would report 1 at once and the effect
    // would end on its first Update.
    if (c->duration <= 0) r.Fail("duration", "must be above 0");
    return c;
}

std::unique_ptr<engine::Component> MakeKillReward(const DataReader& r) {
    r.CheckKnownKeys({"type", "mode", "objTemplate", "count", "minMaxDistance", "moveOutTime", "moveBackSpeed"});
    auto c = std::make_unique<KillReward>();
    // The match is exact, so "random" is refused. Leaving the key out gives Random, whatever
    // initial value the field has.
    std::string mode = r.String("mode", "Random");
    if (mode == "Random")
        c->mode = KillReward::Mode::Random;
    else if (mode == "Circular")
        c->mode = KillReward::Mode::Circular;
    else
        r.Fail("mode", "must be \"Random\" or \"Circular\"");
    c->objTemplate = r.String("objTemplate", c->objTemplate);
    c->count = r.Int("count", c->count);
    c->minMaxDistance = Range(r, "minMaxDistance", c->minMaxDistance);
    c->moveOutTime = r.Float("moveOutTime", c->moveOutTime);
    c->moveBackSpeed = r.Float("moveBackSpeed", c->moveBackSpeed);
    // Zero passes and makes Play throw nothing.
    if (c->count < 0) r.Fail("count", "must not be negative");
    return c;
}

std::unique_ptr<engine::Component> MakeBump(const DataReader& r) {
    r.CheckKnownKeys({"type", "time", "bumpedScale"});
    auto c = std::make_unique<TweenedBump>();
    c->time = r.Float("time", c->time);
    c->bumpedScale = r.Vector3("bumpedScale", c->bumpedScale);
    return c;
}

std::unique_ptr<engine::Component> MakeBumpLooped(const DataReader& r) {
    r.CheckKnownKeys({"type", "playOnAwake", "speed", "minScale", "maxScale"});
    auto c = std::make_unique<TweenedBumpLooped>();
    c->playOnAwake = r.Bool("playOnAwake", c->playOnAwake);
    c->speed = r.Float("speed", c->speed);
    c->minScale = r.Vector3("minScale", c->minScale);
    c->maxScale = r.Vector3("maxScale", c->maxScale);
    return c;
}

std::unique_ptr<engine::Component> MakeRotation(const DataReader& r) {
    r.CheckKnownKeys({"type", "axes", "speed"});
    auto c = std::make_unique<Rotation>();
    c->axes = r.Vector3("axes", c->axes);
    c->speed = r.Float("speed", c->speed);
    return c;
}

}  // namespace

// The strings are what templates write as their type, so renaming one breaks the templates that
// use it; the C++ class names are free to change.
void RegisterEffectComponents() {
    // Engine render components that only effects use so far; left alone if registered elsewhere.
    ComponentRegistry::Register("ParticleBurst", MakeParticleBurst);
    ComponentRegistry::Register("RewardPS", MakeRewardPS);
    ComponentRegistry::Register("ParticleForceField", MakeForceField);
    ComponentRegistry::Register("ParticleAttractor", MakeAttractor);
    ComponentRegistry::Register("FloatUpAnimation", MakeFloatUp);
    ComponentRegistry::Register("KillReward", MakeKillReward);
    ComponentRegistry::Register("TweenedBump", MakeBump);
    ComponentRegistry::Register("TweenedBumpLooped", MakeBumpLooped);
    ComponentRegistry::Register("Rotation", MakeRotation);
    // AnimationEffect has no fields for a template to set, so it needs no Make function.
    ComponentRegistry::RegisterPlain<AnimationEffect>("AnimationEffect");
}

}  // namespace Vantor
