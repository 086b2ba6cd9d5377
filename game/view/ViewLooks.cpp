/*
 * Paints the game-specific marks of the world view: hit-point and noise rings, arrow tips, bullet
 * tracers, key glow, muzzle flashes and alert signs, and decides how cones and path lines are
 * styled. The Draw methods look up their components in the current world and paint through the
 * WorldRenderer, with FloorArc as the shared ring primitive. No state is kept between frames:
 * progress comes from animators, particle ages, touch timers and game time. Additive blending is
 * set only around glows and tracers, and the previous mode is put back afterwards.
 */
#include "game/view/ViewLooks.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/FanRenderer.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/WorldRenderer.h"
#include "game/characters/ArrowTip.h"
#include "game/characters/CharacterController.h"
#include "game/characters/KeyController.h"
#include "game/characters/VantorArrow.h"
#include "game/characters/VantorController.h"
#include "game/characters/VantorHpComponent.h"
#include "game/characters/VantorNoise.h"
#include "game/enemies/Bullet.h"
#include "game/enemies/EnemyController.h"
#include "game/enemies/MuzzleFlash.h"
#include "game/enemies/Vision.h"
#include "game/view/ColorOps.h"
#include "game/view/ViewPalette.h"
#include "game/view/ViewShapes.h"

namespace Vantor {

using engine::Color;
using engine::Node;
using engine::Vec2;
using engine::Vec3;
using P = ViewPalette;

namespace {

constexpr float kRingY = 0.02f;
constexpr float kHpInner = 0.6f, kHpOuter = 0.8f;
// Reach of the noise ring when no living guard with settings gives a distance above zero.
constexpr float kDefaultListenDistance = 8.0f;
constexpr float kTracerLength = 1.8f;
constexpr float kFlashRadius = 0.6f;
constexpr float kKeyGlow = 1.3f;
constexpr float kKeyIcon = 1.2f;

// The arc of the hit-point ring is centred below the Vantor on the screen, where its body
// does not hide it.
void DrawHpRing(engine::WorldRenderer& world, const VantorHpComponent& hp) {
    Vec3 c = hp.node().Position();
    c.y = kRingY;
    // maxHpCircleFill is the share of a full circle the ring may take. With 0.75, full is 270
    // degrees and start is 45, so the arc runs from 45 to 315 with its middle at 180, which
    // FloorArc draws straight down.
    float full = std::clamp(hp.maxHpCircleFill, 0.0f, 1.0f) * 360.0f;
    float start = 180.0f - full * 0.5f;
    if (hp.hpCircleBg && hp.hpCircleBg->ActiveInHierarchy())
        FloorArc(world, c, kHpInner - 0.05f, kHpOuter + 0.05f, start, full, P::kHpBack);
    if (!hp.hpCircle || !hp.hpCircle->ActiveInHierarchy() || hp.maxHpCircleFill <= 0) return;
    // FillAmount is on the same scale as maxHpCircleFill, so 0.375 out of 0.75 is a share of 0.5.
    // The return above keeps the divisor positive.
    float share = std::clamp(hp.FillAmount / hp.maxHpCircleFill, 0.0f, 1.0f);
    // The colour blends only in the middle range: it is fully low up to a share of 1/6 and fully
    // healthy from 5/6 on.
    Color color = ColorOps::Mix(P::kHpLow, P::kHpFull, std::clamp(share * 1.5f - 0.25f, 0.0f, 1.0f));
    FloorArc(world, c, kHpInner, kHpOuter, start, full * share, color);
}

float ListenDistance() {
    // The largest distance among living guards wins, so the ring grows to the reach of the guard
    // that hears farthest.
    float d = 0;
    for (EnemyController* e : engine::World::Current().FindComponents<EnemyController>())
        if (e->alive && e->settings) d = std::max(d, e->settings->ListenDistance);
    return d > 0 ? d : kDefaultListenDistance;
}

constexpr float kChargeInner = 1.45f, kChargeOuter = 1.85f;  // the held finger's ring, units

// Holding still on the Vantor charges a ring; the noise itself spreads to the guards' hearing
// distance, so the player sees who will come.
void DrawNoise(engine::WorldRenderer& world, const VantorNoise& noise, float& listen) {
    Vec3 c = noise.node().Position();
    c.y = kRingY;
    // The test on touchActivationTime also keeps the division below from dividing by zero.
    if (noise.ActivatingTouch() && engine::Input::Get().Primary().held && noise.touchActivationTime > 0) {
        // Wide of the finger that covers the Vantor, thick, on a dark track: it reads as charging.
        float share = std::clamp(noise.TouchTimer() / noise.touchActivationTime, 0.0f, 1.0f);
        FloorArc(world, c, kChargeInner - 0.08f, kChargeOuter + 0.08f, 0, 360, ColorOps::Fade(P::kOutline, 0.7f));
        FloorArc(world, c, kChargeInner, kChargeOuter, 0, 360.0f * share, P::kNoiseCharge);
    }
    auto* vantor = noise.node().GetComponentInParent<VantorController>();
    const engine::Animator* ring = vantor ? vantor->noiseAnimation : nullptr;
    // The spreading ring has no timer of its own: it shows only while the animator is in "Play",
    // and its size and fade follow that state's normalized time.
    if (!ring || !ring->IsActiveAndEnabled() || ring->CurrentState() != "Play") return;
    // The caller's variable serves as a cache: zero means not yet worked out, so several noises in
    // one pass search the guards once.
    if (listen <= 0) listen = ListenDistance();
    float t = std::clamp(ring->NormalizedTime(), 0.0f, 1.0f);
    // Fast at first, then slowing: at t = 0.5 grow is 0.75, so with a listen distance of 8 the
    // radius is 0.8 + 7.2 * 0.75 = 6.2.
    float grow = 1.0f - (1.0f - t) * (1.0f - t);
    float r = 0.8f + (listen - 0.8f) * grow;
    Color edge = ColorOps::Fade(P::kNoise, 1.0f - t);
    FloorArc(world, c, std::max(0.0f, r - 0.44f), r + 0.06f, 0, 360, ColorOps::Fade(P::kOutline, 0.6f * (1.0f - t)));
    FloorArc(world, c, std::max(0.0f, r - 0.38f), r, 0, 360, edge);
    world.DrawDisc(c, r, ColorOps::Fade(P::kNoise, 0.12f * (1.0f - t)));
}

void DrawArrowTip(engine::WorldRenderer& world, const ArrowTip& tip) {
    if (!tip.Visible() || !tip.node().ActiveInHierarchy()) return;
    Vec3 p = tip.pos;
    p.y = kRingY + 0.02f;
    // A direction with almost no horizontal length cannot orient the tip, so the node's own
    // forward takes over.
    Vec3 dir = Vec3{tip.dir.x, 0, tip.dir.z}.SqrLength() > 1e-8f ? tip.dir : tip.node().Forward();
    world.DrawArrowTip(p, dir, P::kPathTipSize * 1.15f, ColorOps::Fade(P::kOutline, 0.5f));
    world.DrawArrowTip(p, dir, P::kPathTipSize, P::kPathTip);
}

// A warning triangle with "!" over the guard: alerted reads at a glance, by shape, not only
// by the cone's colour.
void DrawAlertSign(engine::WorldRenderer& world, Vec3 head) {
    engine::Renderer& screen = world.Screen();
    Vec2 s = world.Camera().WorldToScreenAtHeight(head);
    // These sizes are pixels, not world units, so the sign stays equally large at any camera
    // scale.
    const float h = 20.0f, w = 12.0f;
    const Vec2 rim[3] = {{s.x, s.y - h * 0.62f - 2.5f}, {s.x + w + 2.5f, s.y + h * 0.38f + 1.5f},
                         {s.x - w - 2.5f, s.y + h * 0.38f + 1.5f}};
    const Vec2 face[3] = {{s.x, s.y - h * 0.62f}, {s.x + w, s.y + h * 0.38f}, {s.x - w, s.y + h * 0.38f}};
    screen.FillConvexPolygon(rim, P::kMarkerInk);
    screen.FillConvexPolygon(face, P::kAlertSign);
    screen.FillRect({s.x - 1.5f, s.y - 6, 3, 7.5f}, P::kMarkerInk);
    screen.FillRect({s.x - 1.5f, s.y + 3, 3, 3}, P::kMarkerInk);
}

// Searches the node and then its active children depth first, since the animator may sit on a
// child. Disabled animators are passed over.
bool PlayingDeath(const Node& node) {
    for (const auto& c : node.Components())
        if (auto* a = dynamic_cast<const engine::Animator*>(c.get()); a && a->Enabled()) {
            const std::string& s = a->CurrentState();
            if (s == "Death" || s == "Dying") return true;
        }
    for (const auto& child : node.Children())
        if (child->ActiveInHierarchy() && PlayingDeath(*child)) return true;
    return false;
}

}  // namespace

void FloorArc(engine::WorldRenderer& world, Vec3 center, float inner, float outer, float startDeg, float sweepDeg,
              Color color) {
    // An empty sweep or an invisible colour draws nothing, so callers may pass a share of zero.
    if (sweepDeg <= 0 || color.a <= 0) return;
    const engine::Camera2D& cam = world.Camera();
    Vec2 c = cam.WorldToScreenAtHeight(center);
    float ppu = cam.PixelsAtHeight(center.y);
    // The segment count follows the outer radius in pixels and is scaled to the sweep: if a full
    // circle takes 48 segments, 90 degrees takes 12. At least 3 keep a short arc curved.
    int steps = std::max(3, static_cast<int>(engine::CircleSegments(outer * ppu) * sweepDeg / 360.0f));
    std::vector<Vec2> v;
    std::vector<int> idx;
    v.reserve(2 * (steps + 1));
    for (int i = 0; i <= steps; ++i) {
        float a = (startDeg + sweepDeg * i / steps) * engine::kDeg2Rad;
        // Zero degrees points up the screen and angles grow clockwise, as screen y runs downwards.
        Vec2 d{std::sin(a), -std::cos(a)};
        v.push_back(c + d * (inner * ppu));
        v.push_back(c + d * (outer * ppu));
        if (i > 0) {
            int k = 2 * i;
            // Inner points have even indices and outer points odd ones. For i = 1, k is 2 and the
            // two triangles are 0, 1, 3 and 0, 3, 2, which fill the piece between this pair of
            // points and the previous pair.
            idx.insert(idx.end(), {k - 2, k - 1, k + 1, k - 2, k + 1, k});
        }
    }
    Color colors[1] = {color};
    world.Screen().Triangles(v, idx, colors);
}

const Node* ViewLooks::CharacterOf(const Node& node) {
    // Starts from a part such as a vision cone and climbs to the character that owns it; the
    // result is null when there is none.
    auto* c = node.GetComponentInParent<CharacterController>();
    return c ? &c->node() : nullptr;
}

bool ViewLooks::IsDown(const Node& character) {
    auto* c = character.GetComponent<CharacterController>();
    // Both conditions are needed: a dead character whose animator is not in a death state does not
    // count as down.
    return c && !c->alive && PlayingDeath(character);
}

// However the two materials are tuned, an alerted cone stays brighter and keeps the heavier,
// more opaque edge: the two must read apart without their colours.
ConeStyle ViewLooks::StyleOf(const engine::FanRenderer& fan) {
    ConeStyle style{fan.fill, fan.outline, fan.outlineWidth, false};
    // A fan without a Vision on its own node keeps alerted false and gets the calm limits.
    if (auto* vision = fan.node().GetComponent<Vision>()) style.alerted = vision->IsAlerted();
    if (style.alerted) {
        // Alerted values get a lower bound and calm ones an upper bound. An outline alpha tuned to
        // 0.7 is raised to 0.9 when alerted, while 0.95 stays as it is.
        style.fill.a = std::max(style.fill.a, P::kAlertFillAlpha);
        style.outline.a = std::max(style.outline.a, 0.9f);
        style.outlineWidthPx = std::max(style.outlineWidthPx, P::kAlertOutlinePx);
    } else {
        style.fill.a = std::min(style.fill.a, P::kCalmFillAlpha);
        style.outline.a = std::min(style.outline.a, P::kCalmOutlineAlpha);
        style.outlineWidthPx = std::min(style.outlineWidthPx, P::kCalmOutlinePx);
    }
    return style;
}

Color ViewLooks::PathColor(const engine::LineRenderer& line) {
    // The Vantor's own walk gets the path colour, apart from the pale cones it must avoid.
    const Node* parent = line.node().Parent();
    // Only the direct parent is checked, so a line nested deeper below the arrow keeps its own
    // colour.
    if (parent && parent->GetComponent<VantorArrow>()) return P::kPath;
    return line.color;
}

bool ViewLooks::HasOwnArrowTip(const engine::LineRenderer& line) {
    const Node* parent = line.node().Parent();
    auto* arrow = parent ? parent->GetComponent<VantorArrow>() : nullptr;
    // An arrow whose tip is not set gives false, just like a line without an arrow parent.
    return arrow && arrow->tip;
}

bool ViewLooks::DrawnFlat(const Node& node) { return node.GetComponent<ArrowTip>() != nullptr; }

void ViewLooks::DrawGround(engine::WorldRenderer& world) {
    auto& w = engine::World::Current();
    for (VantorHpComponent* hp : w.FindComponents<VantorHpComponent>())
        if (hp->Enabled()) DrawHpRing(world, *hp);
    // Starts at zero on every pass, so the cached distance never outlives the frame and follows
    // guards that die.
    float listen = 0;
    for (VantorNoise* noise : w.FindComponents<VantorNoise>())
        if (noise->Enabled()) DrawNoise(world, *noise, listen);
    for (ArrowTip* tip : w.FindComponents<ArrowTip>()) DrawArrowTip(world, *tip);
}

void ViewLooks::DrawDiscExtras(engine::WorldRenderer& world, const Node& node, Vec3 center, float radius) {
    engine::Renderer& screen = world.Screen();
    if (node.GetComponent<Bullet>()) {
        // A bullet is a few pixels wide: its tracer and glow are what the player sees.
        engine::BlendMode before = screen.Blend();
        screen.SetBlend(engine::BlendMode::Additive);
        const engine::Camera2D& cam = world.Camera();
        // The tracer trails behind the bullet along its facing; the brighter core covers only the
        // front 45 percent, 0.81 of 1.8 units.
        Vec3 tail = center - node.Forward() * kTracerLength;
        Vec3 mid = center - node.Forward() * (kTracerLength * 0.45f);
        Vec2 head = cam.WorldToScreenAtHeight(center);
        screen.Line(cam.WorldToScreenAtHeight(tail), head, 6.0f, P::kTracer);
        screen.Line(cam.WorldToScreenAtHeight(mid), head, 2.5f, P::kTracerCore);
        // The lower limit of 0.32 keeps the glow visible for very small bullets.
        world.DrawGlow(center, std::max(radius * 2.5f, 0.32f), P::kBulletGlow);
        screen.SetBlend(before);
    } else if (node.GetComponent<KeyController>()) {
        // A pick-up the size of a coin would be missed: it pulses with light under a large icon.
        float pulse = 0.5f + 0.5f * std::sin(static_cast<float>(engine::Time::time) * 5.0f);
        engine::BlendMode before = screen.Blend();
        screen.SetBlend(engine::BlendMode::Additive);
        // The glow's size swings between 0.85 and 1.15 times kKeyGlow, about 1.1 to 1.5.
        world.DrawGlow(center, kKeyGlow * (0.85f + 0.3f * pulse), ColorOps::Fade(P::kKeyGlow, 0.6f + 0.4f * pulse));
        // Blending is restored before the dark disc and the icon, which have to cover the glow
        // rather than add to it.
        screen.SetBlend(before);
        Vec2 c = world.Camera().WorldToScreenAtHeight(center);
        float s = kKeyIcon * world.Camera().PixelsAtHeight(center.y);
        screen.FillCircle(c, s * 0.55f, P::kMarkerInk);
        screen.Image("Sprites/key", {c.x - s * 0.5f, c.y - s * 0.5f, s, s});
    }
}

void ViewLooks::DrawFlashes(engine::WorldRenderer& world) {
    for (MuzzleFlash* flash : engine::World::Current().FindComponents<MuzzleFlash>()) {
        auto* ps = flash->node().GetComponent<engine::ParticleSystem>();
        if (!ps) continue;
        float left = 0;
        // The particle with the most life left sets the strength: age 0.02 of a 0.1 lifetime gives
        // 0.8. Particles with no lifetime are skipped, which also avoids dividing by zero.
        for (const engine::Particle& p : ps->particles)
            if (p.lifetime > 0) left = std::max(left, 1.0f - p.age / p.lifetime);
        // With no live particle the flash is over, so the component may stay in the world without
        // being drawn.
        if (left <= 0) continue;
        Color c = flash->color;
        world.DrawGlow(flash->node().Position(), kFlashRadius * (0.6f + 0.4f * left), ColorOps::Fade(c, left));
    }
}

void ViewLooks::DrawAlerts(engine::WorldRenderer& world) {
    for (Vision* vision : engine::World::Current().FindComponents<Vision>()) {
        if (!vision->IsAlerted()) continue;
        // The sign is placed from the owning character's position, not from the node that carries
        // the Vision. A Vision without a character above it gets no sign.
        const Node* guard = CharacterOf(vision->node());
        if (!guard) continue;
        Vec3 p = guard->Position();
        DrawAlertSign(world, {p.x, 3.3f, p.z});
    }
}

}  // namespace Vantor
