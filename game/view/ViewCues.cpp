#include "game/view/ViewCues.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "engine/render/WorldRenderer.h"
#include "game/characters/VantorController.h"
#include "game/characters/VantorHpComponent.h"
#include "game/enemies/EnemyController.h"
#include "game/run/VantorGame.h"
#include "game/view/ColorOps.h"
#include "game/view/ViewLooks.h"
#include "game/view/ViewPalette.h"
#include "game/view/ViewShapes.h"

namespace Vantor {

using engine::Color;
using engine::Node;
using engine::Vec2;
using engine::Vec3;
using P = ViewPalette;

namespace {

constexpr float kShieldHeight = 1.0f;
constexpr float kShieldInner = 0.62f, kShieldOuter = 0.92f, kShieldSweep = 130.0f;
constexpr float kHitFlashSeconds = 0.22f;
constexpr float kBodyHeight = 0.9f;
// Share of the death animations the bursts last, and the slowed part of it.
constexpr float kBurstShare = 0.55f;
constexpr float kSlowShare = 0.3f;
constexpr float kSlowScale = 0.4f;
constexpr double kSlowRealSeconds = 0.8;  // never longer than this, whatever the animation does

// How far into its death animation a character is (0..1), or -1 while it plays none.
float DeathProgress(const Node& node) {
    for (const auto& c : node.Components())
        if (auto* a = dynamic_cast<const engine::Animator*>(c.get()); a && a->Enabled()) {
            const std::string& s = a->CurrentState();
            if (s == "Death" || s == "Dying") return std::clamp(a->NormalizedTime(), 0.0f, 1.0f);
        }
    for (const auto& child : node.Children())
        if (child->ActiveInHierarchy())
            if (float p = DeathProgress(*child); p >= 0) return p;
    return -1.0f;
}

struct Moment {
    bool win = false;
    float progress = -1;  // through the burst, 0..1; negative: none
    Vec3 at{};
};

// The Vantor falling, or the level won: the last guard falling while the Vantor stands.
Moment CurrentMoment() {
    Moment m;
    VantorGame* game = VantorGame::Instance;
    VantorController* vantor = game ? game->VantorCharacter() : nullptr;
    if (!vantor) return m;
    m.at = vantor->node().Position();
    if (!vantor->alive) {
        float p = DeathProgress(vantor->node());
        if (p >= 0) m.progress = p / kBurstShare;
        return m;
    }
    if (game->Result().TotalEnemies <= 0 || !game->Enemies().empty()) return m;
    float last = 2.0f;  // the guard that fell last is the least far into its fall
    for (EnemyController* e : engine::World::Current().FindComponents<EnemyController>())
        if (!e->alive)
            if (float p = DeathProgress(e->node()); p >= 0) last = std::min(last, p);
    if (last <= 1.0f) {
        m.win = true;
        m.progress = last / kBurstShare;
    }
    return m;
}

void DrawBurst(engine::WorldRenderer& world, const Moment& m) {
    float t = std::clamp(m.progress, 0.0f, 1.0f);
    float ease = 1.0f - (1.0f - t) * (1.0f - t);
    float fade = 1.0f - t * t;  // holds its colour, then goes quickly
    Color core = m.win ? P::kWinBurst : P::kDeathBurst;
    Vec3 c{m.at.x, kBodyHeight, m.at.z};
    engine::Renderer& screen = world.Screen();
    engine::BlendMode before = screen.Blend();
    screen.SetBlend(engine::BlendMode::Additive);
    world.DrawGlow(c, 1.2f + 1.8f * ease, ColorOps::Fade(core, 0.7f * fade));
    screen.SetBlend(before);
    float r = 0.6f + 3.4f * ease;
    FloorArc(world, c, std::max(0.0f, r - 0.45f), r, 0, 360, ColorOps::Fade(core, fade));
    // Shards thrown out: the moment reads as a burst even where its colour does not.
    Vec2 s = world.Camera().WorldToScreenAtHeight(c);
    float ppu = world.Camera().PixelsAtHeight(c.y);
    const int shards = m.win ? 12 : 9;
    for (int i = 0; i < shards; ++i) {
        float a = (i * 360.0f / shards + (m.win ? 15.0f : 0.0f)) * engine::kDeg2Rad;
        Vec2 d{std::sin(a), -std::cos(a)};
        Vec2 from = s + d * ((0.5f + 2.6f * ease) * ppu), to = s + d * ((0.9f + 3.6f * ease) * ppu);
        screen.Line(from, to, m.win ? 5.0f : 6.0f, ColorOps::Fade(P::kBurstShard, fade));
    }
    // The whole screen answers for a moment: a flash of the burst's colour.
    Vec2 size = screen.Size();
    screen.FillRect({0, 0, size.x, size.y}, ColorOps::Fade(core, 0.22f * fade * fade));
}

// A hit: the body flashes white-hot and the screen's edges go red for a moment.
void DrawHitFlash(engine::WorldRenderer& world, const VantorHpComponent& hp) {
    double since = engine::Time::time - hp.LastHitTime();
    if (hp.LastHitTime() < 0 || since < 0 || since > kHitFlashSeconds) return;
    float k = 1.0f - static_cast<float>(since / kHitFlashSeconds);
    Vec3 p = hp.node().Position();
    Vec3 body{p.x, kBodyHeight, p.z};
    engine::Renderer& screen = world.Screen();
    engine::BlendMode before = screen.Blend();
    screen.SetBlend(engine::BlendMode::Additive);
    world.DrawGlow(body, 0.9f + 0.4f * k, ColorOps::Fade(P::kHitFlash, k));
    screen.SetBlend(before);
    world.DrawDisc(body, 0.42f, ColorOps::Fade(P::kHitCore, 0.85f * k));
    FloorArc(world, body, 0.55f, 0.55f + 0.18f * k, 0, 360, ColorOps::Fade(P::kHitRing, k));
    Vec2 size = screen.Size();
    const float edge = 14.0f;
    Color red = ColorOps::Fade(P::kHitRing, 0.55f * k);
    screen.FillRect({0, 0, size.x, edge}, red);
    screen.FillRect({0, size.y - edge, size.x, edge}, red);
    screen.FillRect({0, edge, edge, size.y - 2 * edge}, red);
    screen.FillRect({size.x - edge, edge, edge, size.y - 2 * edge}, red);
}

// After a revive: a bright shield around the Vantor whose arc runs out with the protection, so
// the player sees both that guards cannot hurt it now and how long that lasts.
void DrawProtection(engine::WorldRenderer& world, const VantorController& vantor) {
    float share = vantor.ProtectionShare();
    if (!vantor.Protected() || share <= 0) return;
    Vec3 p = vantor.node().Position();
    Vec3 c{p.x, kBodyHeight, p.z};
    float pulse = 0.5f + 0.5f * std::sin(static_cast<float>(engine::Time::time) * 9.0f);
    engine::Renderer& screen = world.Screen();
    engine::BlendMode before = screen.Blend();
    screen.SetBlend(engine::BlendMode::Additive);
    world.DrawGlow(c, 1.25f, ColorOps::Fade(P::kProtection, 0.35f + 0.2f * pulse));
    screen.SetBlend(before);
    FloorArc(world, c, 1.02f, 1.46f, 0, 360, ColorOps::Fade(P::kOutline, 0.75f));
    FloorArc(world, c, 1.08f, 1.4f, 0, 360 * share, P::kProtection);
}

std::vector<Vec2> arcPoints;  // scratch, reused by every cone

// Real time the current moment has been slowing the world, for the cap.
struct SlowClock {
    bool running = false;
    std::chrono::steady_clock::time_point since;
};
SlowClock slowClock;

}  // namespace

void ViewCues::DrawConePattern(engine::WorldRenderer& world, Vec3 origin, float yawDeg, std::span<const Vec3> local,
                               const ConeStyle& style) {
    if (local.size() < 3) return;
    float reach = 0;
    for (const Vec3& v : local) reach = std::max(reach, std::sqrt(v.x * v.x + v.z * v.z));
    if (reach <= 0) return;
    const engine::Camera2D& cam = world.Camera();
    engine::Renderer& screen = world.Screen();
    Color ink = ColorOps::Fade(style.outline, style.alerted ? P::kAlertPatternAlpha : P::kCalmPatternAlpha);
    float width = style.alerted ? 2.5f : 2.0f;
    const int arcs = style.alerted ? 3 : 2;
    // Each uncut stretch of an arc is one polyline; along it every few fan rays are enough
    // (the chord is within a fraction of a pixel of the circle).
    constexpr size_t kEvery = 6;
    std::vector<Vec2>& run = arcPoints;
    for (int a = 1; a <= arcs; ++a) {
        float r = reach * a / (arcs + 1);
        run.clear();
        size_t runStart = 0;
        auto flush = [&] {
            if (run.size() >= 2) screen.Polyline(run, width, ink);
            run.clear();
        };
        for (size_t k = 1; k < local.size(); ++k) {
            Vec3 v = local[k];
            float l = std::sqrt(v.x * v.x + v.z * v.z);
            if (l < r || l <= 0) {  // cut short by a wall before this arc
                flush();
                continue;
            }
            if (run.empty()) runStart = k;
            bool lastOfRun = k + 1 == local.size() || [&] {
                Vec3 n = local[k + 1];
                return std::sqrt(n.x * n.x + n.z * n.z) < r;
            }();
            if ((k - runStart) % kEvery == 0 || lastOfRun)
                run.push_back(cam.WorldToScreenAtHeight(origin + engine::RotateYaw(v * (r / l), yawDeg)));
        }
        flush();
    }
}

void ViewCues::DrawFacing(engine::Renderer& screen, Vec2 head, float radiusPx, Vec2 dir) {
    Vec2 perp{-dir.y, dir.x};
    float r = std::max(radiusPx, 4.0f);
    const Vec2 rim[3] = {head + dir * (r * 1.62f + 1.5f), head + dir * (r * 0.55f) + perp * (r * 0.62f + 1.5f),
                         head + dir * (r * 0.55f) - perp * (r * 0.62f + 1.5f)};
    const Vec2 face[3] = {head + dir * (r * 1.55f), head + dir * (r * 0.62f) + perp * (r * 0.52f),
                          head + dir * (r * 0.62f) - perp * (r * 0.52f)};
    screen.FillConvexPolygon(rim, P::kOutline);
    screen.FillConvexPolygon(face, P::kFacing);
}

void ViewCues::DrawShields(engine::WorldRenderer& world) {
    for (EnemyController* e : engine::World::Current().FindComponents<EnemyController>()) {
        if (!e->alive || !e->HasFrontShield() || !e->node().ActiveInHierarchy()) continue;
        Vec3 p = e->node().Position();
        Vec3 c{p.x, kShieldHeight, p.z};
        float start = engine::DirectionToYaw(e->node().Forward()) - kShieldSweep * 0.5f;
        FloorArc(world, c, kShieldInner - 0.08f, kShieldOuter + 0.08f, start - 6, kShieldSweep + 12, P::kOutline);
        FloorArc(world, c, kShieldInner, kShieldOuter, start, kShieldSweep, P::kShield);
        FloorArc(world, c, kShieldOuter - 0.09f, kShieldOuter, start, kShieldSweep, P::kShieldRim);
    }
}

// A round badge holding a person, pointing down at the hostage: not the guards' warning
// triangle, in its own colour.
void ViewCues::DrawHostageBadge(engine::Renderer& screen, Vec2 tip) {
    const float r = 13.0f;
    Vec2 c{tip.x, tip.y - r - 8};
    const Vec2 pointerRim[3] = {{c.x - 8, c.y + r - 3}, {c.x + 8, c.y + r - 3}, {tip.x, tip.y + 2.5f}};
    const Vec2 pointer[3] = {{c.x - 6, c.y + r - 3}, {c.x + 6, c.y + r - 3}, {tip.x, tip.y}};
    screen.FillCircle(c, r + 2.5f, P::kMarkerInk);
    screen.FillConvexPolygon(pointerRim, P::kMarkerInk);
    screen.FillConvexPolygon(pointer, P::kHostageBadge);
    screen.FillCircle(c, r, P::kHostageBadge);
    // The person: head and shoulders.
    screen.FillCircle({c.x, c.y - 4.0f}, 4.2f, P::kHostageFigure);
    const Vec2 shoulders[4] = {{c.x - 7.5f, c.y + 8.5f}, {c.x - 5.0f, c.y + 1.8f}, {c.x + 5.0f, c.y + 1.8f},
                               {c.x + 7.5f, c.y + 8.5f}};
    screen.FillConvexPolygon(shoulders, P::kHostageFigure);
}

void ViewCues::DrawMoments(engine::WorldRenderer& world) {
    for (VantorHpComponent* hp : engine::World::Current().FindComponents<VantorHpComponent>())
        if (hp->Enabled()) DrawHitFlash(world, *hp);
    if (VantorGame* game = VantorGame::Instance; game && game->VantorCharacter()) DrawProtection(world, *game->VantorCharacter());
    Moment m = CurrentMoment();
    if (m.progress >= 0 && m.progress <= 1.0f) DrawBurst(world, m);
}

float ViewCues::MomentTimeScale() {
    Moment m = CurrentMoment();
    bool slow = m.progress >= 0 && m.progress * kBurstShare < kSlowShare;
    auto now = std::chrono::steady_clock::now();
    if (!slow) {
        slowClock.running = false;
        return 1.0f;
    }
    if (!slowClock.running) slowClock = {true, now};
    if (std::chrono::duration<double>(now - slowClock.since).count() > kSlowRealSeconds) return 1.0f;
    return kSlowScale;
}

}  // namespace Vantor
