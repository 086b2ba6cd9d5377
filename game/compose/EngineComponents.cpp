/*
 * Turns component data from scene and template files into engine components. Each maker creates
 * the component first and then reads its keys, mostly passing the component's own value as the
 * fallback, so a key left out keeps the engine's default. Values that make no sense are reported
 * through the reader's Fail under the offending key. RegisterEngineComponents ties the type names
 * to the makers and has to run before the first template or level is built.
 */
#include "engine/anim/Animator.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/DataReader.h"
#include "engine/assets/NodePool.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/compose/ComponentTypes.h"

namespace Vantor {

using engine::ComponentRegistry;
using engine::DataReader;

namespace {

std::unique_ptr<engine::Component> MakeCollider(const DataReader& r) {
    auto c = std::make_unique<engine::Collider>();
    // A collider that names no shape is a box; a name other than the two below is refused rather
    // than replaced by the default.
    std::string shape = r.String("shape", "Box");
    if (shape == "Box")
        c->shape = engine::Collider::Shape::Box;
    else if (shape == "Circle")
        c->shape = engine::Collider::Shape::Circle;
    else
        r.Fail("shape", "must be \"Box\" or \"Circle\"");
    c->size = r.Vector3("size", c->size);
    c->center = r.Vector3("center", c->center);
    c->radius = r.Float("radius", c->radius);
    c->isTrigger = r.Bool("isTrigger", false);
    c->isStatic = r.Bool("isStatic", false);
    // Applies to both shapes, so a box that states a radius of 0 is refused as well.
    if (c->radius <= 0) r.Fail("radius", "must be above 0");
    return c;
}

std::unique_ptr<engine::Component> MakeMeshRenderer(const DataReader& r) {
    auto m = std::make_unique<engine::MeshRenderer>();
    // Without a shape the mesh is a box, the same default the collider uses, so a node that names
    // neither gets matching kinds.
    std::string shape = r.String("shape", "Box");
    if (shape == "Box")
        m->shape = engine::MeshShape::Box;
    else if (shape == "Cylinder")
        m->shape = engine::MeshShape::Cylinder;
    else if (shape == "Disc")
        m->shape = engine::MeshShape::Disc;
    else
        r.Fail("shape", "must be \"Box\", \"Cylinder\" or \"Disc\"");
    m->size = r.Vector3("size", m->size);
    m->center = r.Vector3("center", m->center);
    m->color = r.Colour("color", m->color);
    // Falls back to a literal 0, unlike the keys above, which fall back to what the new component
    // holds.
    m->sortOrder = r.Int("sortOrder", 0);
    return m;
}

std::unique_ptr<engine::Component> MakeAgent(const DataReader& r) {
    auto a = std::make_unique<engine::NavMeshAgent>();
    a->speed = r.Float("speed", a->speed);
    a->radius = r.Float("radius", a->radius);
    a->acceleration = r.Float("acceleration", a->acceleration);
    a->angularSpeed = r.Float("angularSpeed", a->angularSpeed);
    return a;
}

std::unique_ptr<engine::Component> MakeAnimator(const DataReader& r) {
    auto a = std::make_unique<engine::Animator>();
    // Read without a fallback, unlike the other keys in these makers, because an animator has no
    // default graph to use.
    a->graphPath = r.String("graph");
    engine::Animator::LoadGraph(a->graphPath);  // a broken graph fails here, with the file named
    return a;
}

std::unique_ptr<engine::Component> MakeLineRenderer(const DataReader& r) {
    // The list must include every key read below and also "type", which stands among the
    // component's own keys. A key added to this maker has to be added here too.
    r.CheckKnownKeys({"type", "width", "color"});
    auto l = std::make_unique<engine::LineRenderer>();
    l->width = r.Float("width", l->width);
    l->color = r.Colour("color", l->color);
    return l;
}

std::unique_ptr<engine::Component> MakeParticleSystem(const DataReader& r) {
    r.CheckKnownKeys({"type", "additive", "simulate", "gravity", "drag"});
    auto ps = std::make_unique<engine::ParticleSystem>();
    ps->additive = r.Bool("additive", ps->additive);
    ps->simulate = r.Bool("simulate", ps->simulate);
    ps->gravity = r.Vector3("gravity", ps->gravity);
    ps->drag = r.Float("drag", ps->drag);
    // Zero is accepted and only negative values are refused. The check follows the read, so it
    // covers the component's default as well.
    if (ps->drag < 0) r.Fail("drag", "must not be negative");
    return ps;
}

std::unique_ptr<engine::Component> MakeWorldText(const DataReader& r) {
    r.CheckKnownKeys({"type", "text", "color", "sizePx"});
    auto t = std::make_unique<engine::WorldText>();
    t->text = r.String("text", t->text);
    t->color = r.Colour("color", t->color);
    t->sizePx = r.Float("sizePx", t->sizePx);
    return t;
}

}  // namespace

// The strings are the type names that data files use, so renaming one here means changing every
// file that names it.
void RegisterEngineComponents() {
    ComponentRegistry::Register("Collider", MakeCollider);
    ComponentRegistry::Register("MeshRenderer", MakeMeshRenderer);
    ComponentRegistry::Register("NavMeshAgent", MakeAgent);
    ComponentRegistry::Register("Animator", MakeAnimator);
    ComponentRegistry::Register("LineRenderer", MakeLineRenderer);
    ComponentRegistry::Register("ParticleSystem", MakeParticleSystem);
    ComponentRegistry::Register("WorldText", MakeWorldText);
    // What the shots' templates are made of (their copies are pooled).
    engine::NodePool::AllowCopies<engine::Collider>();
    // Of the seven types registered above, this function allows copies of three. Putting another
    // type into a pooled template needs a matching permission.
    engine::NodePool::AllowCopies<engine::MeshRenderer>();
    engine::NodePool::AllowCopies<engine::ParticleSystem>();
}

}  // namespace Vantor
