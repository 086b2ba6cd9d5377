/*
 * Turns the active nodes of the given scenes into one painted frame. A walk over the tree sorts
 * enabled render components into per-frame lists, and the draw steps then paint those lists back
 * to front, since later drawing covers earlier. Floors and opaque blocks are first recorded as
 * batches, so they can come from a kept layer or be replayed piece by piece. The steps share the
 * lists, the current view and the recording, so their order in Draw matters: the solids must be
 * sorted before the walls are recorded, and the walls recorded before the solids are drawn.
 */
#include "game/view/WorldView.h"

#include <functional>
#include <utility>

#include <algorithm>
#include <cmath>

#include "engine/core/Layers.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/render/FanRenderer.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SceneLighting.h"
#include "game/characters/CharacterController.h"
#include "game/view/ColorOps.h"
#include "game/view/ViewCues.h"
#include "game/view/ViewLooks.h"
#include "game/view/ViewPalette.h"

namespace Vantor {

using engine::Color;
using engine::MeshRenderer;
using engine::MeshShape;
using engine::Node;
using engine::Vec2;
using engine::Vec3;
using P = ViewPalette;

namespace {
constexpr float kFloorY = 0.02f;  // flat things lie just above the floor top
constexpr float kGridStep = 2.0f;
constexpr float kMinGlowPx = 3.5f;      // a spark smaller than this does not read as light
constexpr float kMarkerHeight = 2.6f;  // above a standing character's head
}  // namespace

WorldView::WorldView(engine::Renderer& renderer)
    : screen(renderer),
      world(renderer),
      groundLayer(renderer, engine::StaticLayer::Mode::Replace),
      lightLayer(renderer, engine::StaticLayer::Mode::Add) {}

// Uses the ambient colour that Draw fetched for this frame, so it must not be relied on before
// Draw has set it.
Color WorldView::Lit(Color c) const { return ColorOps::Lit(c, ambient); }

// Sets both places a projection is read from: At() goes through view, while world keeps its own
// camera. Changing one alone would shift shapes drawn through world against those drawn straight
// to screen. The address of c is kept, so c must outlive its use; Draw and DrawSolid pass members.
void WorldView::UseView(const engine::Camera2D& c) {
    view = &c;
    world.SetCamera(c);
}

void WorldView::Draw(const engine::Camera2D& cam, std::span<engine::Scene* const> scenes) {
    camera = cam;
    upright = cam;
    upright.perspective = 0;
    UseView(camera);
    // Without a current world, the default light of a fresh SceneLighting is used.
    ambient = engine::World::HasCurrent() ? engine::World::Current().Get<engine::SceneLighting>().ambientLight
                                          : engine::SceneLighting{}.ambientLight;
    // The lists hold raw pointers into the scenes, so last frame's entries must go before anything
    // is collected.
    Clear();
    for (engine::Scene* scene : scenes)
        for (const auto& root : scene->Roots()) Collect(*root);
    // Must come before the walls are recorded: wallOf is indexed by position in solids, and a
    // later sort would pair solids with the wrong walls.
    SortSolids();
    DrawGroundAndWalls();
    // Tracking starts after the layer is shown, so the boxes cover what is drawn over the layer
    // and not the layer itself. Without the layer no wall needs restoring, and nothing is tracked.
    if (wallsInLayer) screen.TrackDrawn(&drawnSinceWall);
    DrawFlat();
    DrawSolids();
    screen.TrackDrawn(nullptr);
    // The remaining marks belong to characters or float over the floor, so they use the same
    // projection without perspective growth as the bodies do.
    UseView(upright);
    ViewCues::DrawShields(world);
    DrawLights();
    ViewLooks::DrawAlerts(world);
    DrawMarkers();
    DrawHands();
    DrawTexts();
    ViewCues::DrawMoments(world);
    UseView(camera);
}

void WorldView::Clear() {
    grounds.clear();
    solids.clear();
    fans.clear();
    lines.clear();
    particleSystems.clear();
    texts.clear();
    markers.clear();
    hands.clear();
}

void WorldView::Collect(const Node& node) {
    // Returning here drops the whole subtree, so children of a UI node are skipped whatever their
    // own layer is.
    if (!node.ActiveInHierarchy() || node.layer == engine::Layers::UI) return;
    CollectComponents(node);
    for (const auto& child : node.Children()) Collect(*child);
}

void WorldView::CollectComponents(const Node& node) {
    const MeshRenderer* ownMesh = nullptr;
    const engine::Collider* wall = nullptr;
    bool flat = ViewLooks::DrawnFlat(node);
    for (const auto& c : node.Components()) {
        if (!c->Enabled()) continue;
        engine::Component* comp = c.get();
        if (auto* m = dynamic_cast<const MeshRenderer*>(comp)) {
            // Noted before the size and flat tests below, so a node with an enabled mesh of its
            // own gets no collider block, even when that mesh is not drawn.
            if (!ownMesh) ownMesh = m;
            Vec3 size = m->size.Scaled(node.LossyScale());
            if (flat || size.x <= 0 || size.z <= 0) continue;  // size 0: a colour holder for the walls below
            Kind kind = m->shape == MeshShape::Box ? Kind::Box : m->shape == MeshShape::Cylinder ? Kind::Cylinder
                                                                                                  : Kind::Disc;
            Solid s = MakeSolid(node, kind, m, nullptr);
            (m->sortOrder < 0 ? grounds : solids).push_back(s);
        } else if (auto* col = dynamic_cast<const engine::Collider*>(comp)) {
            // A single pointer is kept, so a node with several box colliders yields one block,
            // from the last enabled one.
            if (node.layer == engine::Layers::Wall && col->shape == engine::Collider::Shape::Box) wall = col;
        } else if (auto* f = dynamic_cast<const engine::FanRenderer*>(comp)) {
            fans.push_back(f);
        } else if (auto* l = dynamic_cast<const engine::LineRenderer*>(comp)) {
            lines.push_back(l);
        } else if (auto* p = dynamic_cast<const engine::ParticleSystem*>(comp)) {
            particleSystems.push_back(p);
        } else if (auto* t = dynamic_cast<const engine::WorldText*>(comp)) {
            texts.push_back(t);
        }
    }
    // A wall block with no renderer of its own takes the colour of the nearest one above it.
    if (wall && !ownMesh) solids.push_back(MakeSolid(node, Kind::WallCollider, nullptr, wall));
    if (node.name == ViewLooks::kMarkerName) markers.push_back(&node);
    if (node.name == ViewLooks::kHandName) hands.push_back(&node);
}

// Either mesh or collider must be given: with a null mesh the collider is read without a check.
// Depth comes from the group's node and partDepth from the part itself, which is what lets
// SortSolids keep a character's parts together.
WorldView::Solid WorldView::MakeSolid(const Node& node, Kind kind, const MeshRenderer* mesh,
                                      const engine::Collider* collider) const {
    Vec3 center = mesh ? node.TransformPoint(mesh->center) : collider->WorldCenter();
    float height = mesh ? mesh->size.y * node.LossyScale().y : collider->WorldSize().y;
    // A cylinder's centre is its foot, a box's is its middle, and a disc has no thickness. With
    // height 2, a cylinder centred at y 0 and a box centred at y 1 both have their top at 2.
    float top = kind == Kind::Cylinder ? center.y + height : kind == Kind::Disc ? center.y : center.y + height * 0.5f;
    const Node* character = ViewLooks::CharacterOf(node);
    const Node* group = character ? character : &node;
    bool down = character && ViewLooks::IsDown(*character);
    return {mesh ? mesh->sortOrder : 0, group->Position().z, group, center.z, top, kind, &node, mesh, collider, down};
}

// A generous circle test that may keep something just outside the screen. It measures with camera
// even while upright is in use, and the 15 percent, the height lift and the 4 pixels widen the
// circle. At height 0 and 40 pixels per unit, radius 1 gives 46 + 4 = 50 pixels, so a centre 50
// pixels left of the screen still passes.
bool WorldView::OnScreen(Vec3 center, float radius, float height) const {
    Vec2 p = camera.WorldToScreen(center);
    float r = radius * camera.PixelsAtHeight(height) * 1.15f + height * camera.pixelsPerUnit * camera.heightLift + 4;
    return p.x + r >= 0 && p.y + r >= 0 && p.x - r <= camera.screenSize.x && p.y - r <= camera.screenSize.y;
}

// A block is a box that forms its own group, so it is not part of a character. DrawSolid applies
// the same test to choose the leaning camera; the two must agree, or recorded walls would be
// projected differently from what this promises.
bool WorldView::IsBlock(const Solid& s) const {
    return (s.kind == Kind::Box || s.kind == Kind::WallCollider) && s.group == s.node &&
           !s.node->GetComponent<CharacterController>();
}

// Fills groundAndWalls with the floor's batches first, then one range per opaque block in the
// order of solids. A solid left at -1 in wallOf has no range and is drawn directly when its turn
// comes.
void WorldView::RecordGroundAndWalls() {
    groundAndWalls.Clear();
    walls.clear();
    wallOf.assign(solids.size(), -1);
    screen.Record(&groundAndWalls);
    DrawGround();
    // Marks where the floor ends, so the floor can be replayed without the walls.
    groundBatches = groundAndWalls.Size();
    for (size_t i = 0; i < solids.size(); ++i) {
        const Solid& s = solids[i];
        if (s.down || !IsBlock(s)) continue;
        size_t first = groundAndWalls.Size();
        DrawSolid(s);
        size_t end = groundAndWalls.Size();
        // Only what covers its pixels outright can be drawn again over them to the same effect.
        if (!groundAndWalls.AllOpaque(first, end)) {
            // Takes the block's batches out again; its wallOf entry stays -1, so DrawSolids blends
            // it over what already lies behind it.
            groundAndWalls.Truncate(first);
            continue;
        }
        wallOf[i] = static_cast<int>(walls.size());
        walls.push_back({first, end, groundAndWalls.Box(first, end)});
    }
    screen.Record(nullptr);
}

void WorldView::DrawGroundAndWalls() {
    RecordGroundAndWalls();
    drawnSinceWall.clear();
    // If the layer cannot be used, just the floor is replayed here. The walls wait for DrawSolids,
    // because characters and flat marks must be able to go between them.
    wallsInLayer = groundLayer.Show(groundAndWalls);
    if (!wallsInLayer) screen.Replay(groundAndWalls, 0, groundBatches);
}

// Whatever was drawn since the last wall lies over the layer's walls, also over those that
// should cover it: those are drawn again, in order, inside the pixels it touched.
void WorldView::RestoreWallsOver(size_t firstWall) {
    if (drawnSinceWall.empty()) return;
    // Walls before firstWall lie behind what was just drawn and stay covered. With walls 0, 1 and
    // 2 and a character drawn between 1 and 2, the call comes with 2, and wall 1 is left alone.
    for (size_t w = firstWall; w < walls.size(); ++w)
        for (const engine::PixelBox& box : drawnSinceWall)
            if (walls[w].box.Intersects(box)) {
                engine::PixelBox clip = walls[w].box.Intersection(box);
                screen.Replay(groundAndWalls, walls[w].first, walls[w].end, &clip);
            }
    // Every wall from firstWall on has now been restored over these boxes, so the next wall has to
    // deal only with what is drawn after this point.
    drawnSinceWall.clear();
}

void WorldView::DrawGround() {
    // Lower orders are painted first, -5 before -1. The stable sort keeps floors of equal order in
    // the order of the scene walk, so overlapping ones do not swap between frames.
    std::stable_sort(grounds.begin(), grounds.end(),
                     [](const Solid& a, const Solid& b) { return a.sortOrder < b.sortOrder; });
    for (const Solid& g : grounds) {
        DrawSolid(g);
        if (g.kind == Kind::Box && g.node->tag == "Floor") DrawFloorGrid(g);
    }
}

// Faint lines every two units: without them a walk over an empty floor looks like standing still.
void WorldView::DrawFloorGrid(const Solid& floor) {
    // The lines are upright and level screen rectangles, which would not follow the edges of a
    // turned floor.
    if (std::abs(floor.node->Yaw()) > 0.01f) return;
    Vec3 c = floor.node->TransformPoint(floor.mesh->center);
    Vec3 half = floor.mesh->size.Scaled(floor.node->LossyScale()) * 0.5f;
    float y = c.y + half.y;
    // The lift is doubled because the line is then faded by half: 0.045 * 2 = 0.09, laid on at
    // 0.5.
    Color line = ColorOps::Fade(ColorOps::Lighten(Lit(floor.mesh->color), P::kFloorGridLift * 2.0f), 0.5f);
    float x0 = c.x - half.x, x1 = c.x + half.x, z0 = c.z - half.z, z1 = c.z + half.z;
    // High z is at the top of the screen, where y is small, so the top left corner takes x0 with
    // z1.
    Vec2 lo = At({x0, y, z1}), hi = At({x1, y, z0});  // screen rectangle of the floor top
    Vec2 extent = camera.screenSize;
    auto clampX = [&](float v) { return std::clamp(v, 0.0f, extent.x); };
    auto clampY = [&](float v) { return std::clamp(v, 0.0f, extent.y); };
    // Starts at the first multiple of the step inside the floor, so lines stay fixed to the world
    // and match across neighbouring floors. For x0 = -3: ceil(-1.5) = -1, times 2 gives -2, then
    // 0, 2 and so on, stopping before x1.
    for (float x = std::ceil(x0 / kGridStep) * kGridStep; x < x1; x += kGridStep) {
        float sx = At({x, y, c.z}).x;
        if (sx < 0 || sx > extent.x) continue;
        // Half a pixel to the left centres the one-pixel line on its coordinate; the clamps cut
        // its length to the screen.
        screen.FillRect({sx - 0.5f, clampY(lo.y), 1.0f, clampY(hi.y) - clampY(lo.y)}, line);
    }
    for (float z = std::ceil(z0 / kGridStep) * kGridStep; z < z1; z += kGridStep) {
        float sy = At({c.x, y, z}).y;
        if (sy < 0 || sy > extent.y) continue;
        screen.FillRect({clampX(lo.x), sy - 0.5f, clampX(hi.x) - clampX(lo.x), 1.0f}, line);
    }
}

void WorldView::DrawFlat() {
    for (const engine::FanRenderer* f : fans) DrawFan(*f);
    for (const engine::LineRenderer* l : lines) DrawLine(*l);
    ViewLooks::DrawGround(world);
}

void WorldView::DrawFan(const engine::FanRenderer& fan) {
    const std::vector<Vec3>& vertices = fan.Vertices();
    if (vertices.size() < 3) return;
    const Node& n = fan.node();
    Vec3 origin = n.Position();
    float reach = 0;
    // Keeps the squared distance and takes one root at the end. The vertices are relative to the
    // node, so this circle holds the fan at any yaw: a farthest vertex at x 3, z 4 gives 25, a
    // radius of 5.
    for (const Vec3& v : vertices) reach = std::max(reach, v.x * v.x + v.z * v.z);
    if (!OnScreen(origin, std::sqrt(reach), 0)) return;
    origin.y = kFloorY;
    ConeStyle style = ViewLooks::StyleOf(fan);
    world.DrawFan(origin, n.Yaw(), vertices, style.fill, style.outline, style.outlineWidthPx);
    ViewCues::DrawConePattern(world, origin, n.Yaw(), vertices, style);
}

void WorldView::DrawLine(const engine::LineRenderer& line) {
    if (line.points.size() < 2) return;
    std::vector<Vec3>& flat = pathPoints;
    // Works on a copy, as the heights are flattened next and the component's own points must stay
    // as they are. The member vector keeps its memory from line to line.
    flat.assign(line.points.begin(), line.points.end());
    for (Vec3& p : flat) p.y = kFloorY;
    Color color = ViewLooks::PathColor(line);
    // Keeps the path at least 4 pixels wide when zoomed out: at 40 pixels per unit the minimum is
    // 0.1 units.
    float width = std::max(line.width, 4.0f / camera.pixelsPerUnit);
    world.DrawPathLine(flat, width, color);
    if (!ViewLooks::HasOwnArrowTip(line)) {
        Vec3 last = flat.back(), before = flat[flat.size() - 2];
        world.DrawArrowTip(last, last - before, P::kPathTipSize, P::kPathTip);
    }
}

// Gives every solid the collection index of its group's first solid.
void WorldView::NumberGroups() {
    groupFirstSeen.clear();
    // The stored numbers are positions in solids as collected, so this has to run before the
    // solids are sorted.
    for (size_t i = 0; i < solids.size(); ++i) groupFirstSeen.emplace_back(solids[i].group, static_cast<int>(i));
    // Grouped by node only to find each group's first index; the order drawn never sees addresses.
    std::stable_sort(groupFirstSeen.begin(), groupFirstSeen.end(),
                     [](const auto& a, const auto& b) { return std::less<const Node*>{}(a.first, b.first); });
    for (size_t i = 0; i < groupFirstSeen.size();) {
        size_t end = i;
        while (end < groupFirstSeen.size() && groupFirstSeen[end].first == groupFirstSeen[i].first) ++end;
        // The first entry of a run holds the group's smallest index. Solids of groups A, B, A at
        // 0, 1, 2 form the runs A {0, 2} and B {1}, and get the orders 0, 1, 0.
        for (size_t k = i; k < end; ++k) solids[groupFirstSeen[k].second].groupOrder = groupFirstSeen[i].second;
        i = end;
    }
}

void WorldView::SortSolids() {
    NumberGroups();
    // Explicit order first, then far groups before near ones. The group order comes before the
    // part depth so that the parts of two characters at equal depth do not mix. Among parts at the
    // same depth, the lower one is drawn first and the higher one covers it.
    std::stable_sort(solids.begin(), solids.end(), [](const Solid& a, const Solid& b) {
        if (a.sortOrder != b.sortOrder) return a.sortOrder < b.sortOrder;
        if (a.depth != b.depth) return a.depth > b.depth;
        if (a.groupOrder != b.groupOrder) return a.groupOrder < b.groupOrder;
        if (a.partDepth != b.partDepth) return a.partDepth > b.partDepth;
        return a.top < b.top;
    });
}

void WorldView::DrawSolids() {
    // Shadows first, all of them, so a character's shadow never lies over another's body.
    for (const Solid& s : solids) {
        if (s.kind != Kind::Cylinder || s.down) continue;  // a fallen body casts none
        Vec3 base = s.node->TransformPoint(s.mesh->center);
        float r = s.mesh->size.x * s.node->LossyScale().x * 0.5f;
        if (!OnScreen(base, r, 0)) continue;
        // Shifted to the right and towards the viewer and slightly enlarged, so an edge of the
        // shadow shows beside the body. It is laid at height 0 whatever the height of the base.
        world.DrawDisc({base.x + 0.12f, 0, base.z - 0.16f}, r * 1.12f, P::kShadow);
    }
    // The fallen lie on the floor: everything standing is drawn over them.
    for (const Solid& s : solids)
        if (s.down) DrawSolid(s);
    for (size_t i = 0; i < solids.size(); ++i) {
        const Solid& s = solids[i];
        if (s.down) continue;
        // -1 means the solid is drawn now. For a recorded wall, either the layer already shows it
        // and just the pixels drawn over since are repaired, or its batches are replayed here, at
        // its place in the depth order.
        const int w = wallOf[i];
        if (w < 0)
            DrawSolid(s);
        else if (wallsInLayer)
            RestoreWallsOver(static_cast<size_t>(w));  // the wall itself is in the layer
        else
            screen.Replay(groundAndWalls, walls[w].first, walls[w].end);
    }
}

void WorldView::DrawSolid(const Solid& s) {
    // Only the level's blocks lean with the perspective. Characters stand straight up on the
    // screen (leaning, one near the edge would look as if it were falling over), and what
    // they carry or fire goes with them.
    bool block = (s.kind == Kind::Box || s.kind == Kind::WallCollider) && s.group == s.node &&
                 !s.node->GetComponent<CharacterController>();
    UseView(block ? camera : upright);
    DrawSolidShape(s);
    // Puts the leaning camera back, so the view chosen for one solid does not carry over to
    // whatever is drawn next.
    UseView(camera);
}

void WorldView::DrawSolidShape(const Solid& s) {
    if (s.down) {
        if (s.kind == Kind::Cylinder) DrawFallen(*s.node, *s.mesh);
        return;  // what a fallen body carries lies under it
    }
    switch (s.kind) {
        case Kind::Box:
        case Kind::WallCollider: DrawBox(s); break;
        case Kind::Cylinder: DrawCylinder(*s.node, *s.mesh); break;
        case Kind::Disc: DrawDisc(*s.node, *s.mesh); break;
    }
}

void WorldView::DrawBox(const Solid& s) {
    Vec3 center, half;
    Color color = P::kDefaultWall;
    if (s.mesh) {
        center = s.node->TransformPoint(s.mesh->center);
        half = s.mesh->size.Scaled(s.node->LossyScale()) * 0.5f;
        color = s.mesh->color;
    } else {
        center = s.collider->WorldCenter();
        half = s.collider->WorldSize() * 0.5f;
        // Starts at the parent, as a node drawn from its collider has no enabled mesh of its own.
        // If no ancestor has a mesh, the default wall colour stays.
        for (const Node* n = s.node->Parent(); n; n = n->Parent())
            if (auto* m = n->GetComponent<MeshRenderer>()) {
                color = m->color;
                break;
            }
    }
    // Half the diagonal of the base reaches the corners at any yaw: half sizes 3 and 4 give 5.
    float footprint = std::sqrt(half.x * half.x + half.z * half.z);
    if (!OnScreen(center, footprint, center.y + half.y)) return;
    Color top = Lit(color);
    world.DrawBox3D(center, half, s.node->Yaw(), top, ColorOps::Shade(top, P::kWallSideShade));
}

// An upright body standing on its node: the side as a band between the foot and head
// circles, the head lit, a dark rim for contrast on any floor, and a notch that shows
// which way it faces.
void WorldView::DrawCylinder(const Node& node, const MeshRenderer& mesh) {
    Vec3 scale = node.LossyScale();
    Vec3 base = node.TransformPoint(mesh.center);
    // The width on x is the diameter and z is ignored, so a body is always round.
    float r = mesh.size.x * scale.x * 0.5f, h = mesh.size.y * scale.y;
    if (!OnScreen(base, r, base.y + h)) return;
    Color top = Lit(mesh.color), side = ColorOps::Shade(top, 0.62f);
    Vec2 b = At(base), t = At({base.x, base.y + h, base.z});
    // Foot and head are scaled at their own heights through the view DrawSolid has set, so the
    // band between them may taper.
    float rb = r * view->PixelsAtHeight(base.y), rt = r * view->PixelsAtHeight(base.y + h);
    screen.FillCircle(b, rb, side);
    const Vec2 band[4] = {{b.x - rb, b.y}, {b.x + rb, b.y}, {t.x + rt, t.y}, {t.x - rt, t.y}};
    screen.FillConvexPolygon(band, side);
    screen.FillCircle(t, rt, ColorOps::Shade(top, 0.45f));
    // Drawn over the darker circle, this leaves a rim of 1.6 pixels: a head of 10 pixels gets a
    // lit part of 8.4. The lower bound keeps at least one lit pixel of radius on tiny bodies.
    screen.FillCircle(t, std::max(rt - 1.6f, 1.0f), top);

    Vec3 f = node.Forward();
    // z is negated because it grows up the screen while screen y grows down.
    ViewCues::DrawFacing(screen, t, rt, Vec2{f.x, -f.z});
}

// A dead character lies along its facing, darker, and fades as it sinks through the floor.
void WorldView::DrawFallen(const Node& node, const MeshRenderer& mesh) {
    Vec3 scale = node.LossyScale();
    Vec3 base = node.TransformPoint(mesh.center);
    float r = mesh.size.x * scale.x * 0.5f, length = mesh.size.y * scale.y;
    // The body's length serves as the radius, since it may lie in any direction from its foot.
    if (!OnScreen(base, length, 0)) return;
    // Fully visible at floor height, then fading with depth: a base at y -0.25 gives 0.75, and at
    // -1 the body is gone.
    float fade = std::clamp(1.0f + base.y, 0.0f, 1.0f);
    if (fade <= 0) return;
    Color body = ColorOps::Fade(ColorOps::Shade(Lit(mesh.color), 0.55f), fade);
    Vec3 f = node.Forward();
    // The head circle adds r beyond its centre, so stopping r short keeps the end at the full
    // length. With length 2 and r 0.5 the centre is at 1.5 and the tip at 2.
    Vec3 foot{base.x, kFloorY, base.z}, head = foot + f * (length - r);
    Vec2 a = At(foot), b = At(head);
    float pr = r * view->PixelsAtHeight(kFloorY);
    Vec2 d{f.x, -f.z}, perp{-d.y, d.x};
    const Vec2 torso[4] = {a + perp * pr, b + perp * pr, b - perp * pr, a - perp * pr};
    screen.FillCircle(a, pr, body);
    screen.FillConvexPolygon(torso, body);
    screen.FillCircle(b, pr, body);
    screen.FillCircle(b, pr * 0.6f, ColorOps::Fade(ColorOps::Shade(Lit(mesh.color), 0.8f), fade));
}

void WorldView::DrawDisc(const Node& node, const MeshRenderer& mesh) {
    Vec3 c = node.TransformPoint(mesh.center);
    float r = mesh.size.x * node.LossyScale().x * 0.5f;
    if (!OnScreen(c, r, c.y)) return;
    // A disc close to the floor gets no shadow; one above 0.3 does, which shows that it hovers.
    if (c.y > 0.3f) world.DrawDisc({c.x, 0, c.z}, r * 0.9f, P::kShadow);
    Color color = Lit(mesh.color);
    // The darker full disc stays visible as a rim once the lit one, a fifth smaller, is drawn over
    // it.
    world.DrawDisc(c, r, ColorOps::Shade(color, 0.55f));
    world.DrawDisc(c, r * 0.8f, color);
    ViewLooks::DrawDiscExtras(world, node, c, r);
}

// Standing light (sparks held still, no flash changing) is added from a layer.
void WorldView::DrawLights() {
    lights.Clear();
    screen.Record(&lights);
    DrawParticles();
    screen.Record(nullptr);
    // The layer is for purely additive light. A single alpha-blended batch sends the whole list to
    // the replay, which keeps its order and blend modes.
    if (!lights.AllBlended(engine::BlendMode::Additive) || !lightLayer.Show(lights))
        screen.Replay(lights, 0, lights.Size());
}

void WorldView::DrawParticles() {
    // The blend mode is shared state on the renderer, so it is saved here and put back at the end.
    engine::BlendMode before = screen.Blend();
    for (const engine::ParticleSystem* ps : particleSystems) {
        screen.SetBlend(ps->additive ? engine::BlendMode::Additive : engine::BlendMode::Alpha);
        for (const engine::Particle& p : ps->particles) {
            // Fades evenly with age: age 1 of lifetime 4 leaves 0.75. A lifetime of zero or less
            // means no fading, and also avoids dividing by zero.
            float life = p.lifetime > 0 ? std::clamp(1.0f - p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
            if (life <= 0 || !OnScreen(p.position, p.size, p.position.y)) continue;
            Color c = ColorOps::Fade(p.color, life);
            // Glows are drawn 1.8 times the particle's size, but not below kMinGlowPx: at 40
            // pixels per unit that is 0.0875 units, so a size of 0.02, which would give 0.036, is
            // raised to it.
            if (ps->additive)
                world.DrawGlow(p.position, std::max(p.size * 1.8f, kMinGlowPx / view->pixelsPerUnit), c);
            else
                world.DrawDisc(p.position, p.size, c);
        }
    }
    // Set again because the last particle system may have left alpha blending on, or there may
    // have been none.
    screen.SetBlend(engine::BlendMode::Additive);
    ViewLooks::DrawFlashes(world);
    screen.SetBlend(before);
}

// A waiting hostage's marker: a bobbing badge above its head, the one thing on the floor
// that asks to be touched. The marker node may sit anywhere from the feet up.
void WorldView::DrawMarkers() {
    float bob = std::sin(static_cast<float>(engine::Time::time) * 4.0f) * 3.0f;
    for (const Node* m : markers) {
        Vec3 p = m->Position();
        // Lifts a low marker node to the common height and leaves a higher one where it is.
        p.y = std::max(p.y, kMarkerHeight);
        if (!OnScreen(p, 1.0f, p.y)) continue;
        Vec2 s = At(p);
        // The bob runs from -3 to 3 pixels. With the -6 here and the +19 below, the badge is
        // placed 10 to 16 pixels under the projected point.
        s.y += bob - 6.0f;
        ViewCues::DrawHostageBadge(screen, {s.x, s.y + 19.0f});
    }
}

// The tutorial's hand: a finger pointing up at the spot from just below it, tapping.
void WorldView::DrawHands() {
    // The absolute value makes the hand move from 0 to 10 pixels and back without crossing the
    // spot, touching its highest point twice per sine period.
    float tap = std::fabs(std::sin(static_cast<float>(engine::Time::time) * 3.0f)) * 10.0f;
    for (const Node* h : hands) {
        Vec3 p = h->Position();
        if (!OnScreen(p, 2.0f, 0.0f)) continue;
        Vec2 s = At(p);
        constexpr float kSize = 64.0f;
        // Places the spot 0.36 of the way across the image, about 23 of its 64 pixels, with the
        // top edge 8 to 18 pixels below it.
        screen.Image("Sprites/hand", {s.x - kSize * 0.36f, s.y + 8.0f + tap, kSize, kSize});
    }
}

void WorldView::DrawTexts() {
    for (const engine::WorldText* t : texts) {
        if (t->text.empty() || t->color.a <= 0) continue;
        Vec3 p = t->node().Position();
        if (!OnScreen(p, 2.0f, p.y)) continue;
        Vec2 s = At(p);
        // The shadow goes first so the text covers it, and takes the text's alpha so that both
        // fade out together.
        screen.Text(t->text, {s.x + 1.5f, s.y + 2}, t->sizePx, ColorOps::Fade(P::kTextShadow, t->color.a),
                    engine::Align::Center, true);
        screen.Text(t->text, s, t->sizePx, t->color, engine::Align::Center, true);
    }
}

}  // namespace Vantor
