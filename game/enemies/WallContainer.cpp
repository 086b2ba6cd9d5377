/*
 * Gives drawn walls a layer, box and tag in one pass over the renderers, then tags the colliders
 * found on the wall layer in a second pass. The work is done once, in Awake, so walls added
 * afterwards are not treated. A collider that already exists keeps its shape and size.
 */
#include "game/enemies/WallContainer.h"

#include <vector>

#include "engine/core/Layers.h"
#include "engine/core/Node.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"

namespace Vantor {

using engine::Collider;
using engine::Node;

namespace {

const char* const kWallTag = "Wall";

// Moves a node to a layer; its colliders are re-registered, since physics takes the layer
// when a collider is switched on.
void SetLayer(Node& n, int layer) {
    if (n.layer == layer) return;
    n.layer = layer;
    for (auto& c : n.Components())
        if (auto* col = dynamic_cast<Collider*>(c.get()); col && col->IsActiveAndEnabled()) {
            col->SetEnabled(false);
            col->SetEnabled(true);
        }
}

void AddBoxFor(Node& n, const engine::MeshRenderer& r) {
    // Only width and depth are tested; a renderer of height 0 still gets a box.
    if (n.GetComponent<Collider>() || r.size.x <= 0.0f || r.size.z <= 0.0f) return;
    auto c = std::make_unique<Collider>();
    c->shape = Collider::Shape::Box;
    c->size = r.size;
    c->center = r.center;
    c->isTrigger = false;
    c->isStatic = true;
    n.AddComponent(std::move(c));
}

}  // namespace

void WallContainer::Awake() {
    const int wallLayer = engine::Layers::NameToLayer(kWallTag);
    std::vector<engine::MeshRenderer*> renderers;
    node().GetComponentsInChildren(renderers, true);
    for (engine::MeshRenderer* r : renderers) {
        Node& n = r->node();
        // The layer is set before the box is added, so the new collider starts out on the wall
        // layer.
        SetLayer(n, wallLayer);
        AddBoxFor(n, *r);
        n.tag = kWallTag;
    }
    std::vector<Collider*> colliders;
    node().GetComponentsInChildren(colliders, true);
    for (Collider* c : colliders)
        if (c->node().layer == wallLayer) c->node().tag = kWallTag;
}

}  // namespace Vantor
