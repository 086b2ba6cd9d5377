#include "bot/AutoPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/nav/Navigation.h"
#include "engine/physics/Physics.h"
#include "engine/ui/UiEventSystem.h"
#include "game/characters/HostageContainer.h"
#include "game/characters/KeyController.h"
#include "game/characters/MovingComponent.h"
#include "game/characters/VantorController.h"
#include "game/characters/VantorInput.h"
#include "game/enemies/EnemyController.h"
#include "game/enemies/HostageController.h"
#include "game/enemies/VisionDetector2D.h"
#include "game/stage/Level.h"
#include "game/run/VantorGame.h"
#include "game/screens/EndGameScreen.h"
#include "bot/GroundGrid.h"

namespace bot {

using engine::Vec2;
using engine::Vec3;
using Vantor::EnemyController;
using Vantor::VantorController;
using Vantor::VantorGame;

namespace {

constexpr double kThinkEvery = 0.1;  // seconds between two looks at the level
constexpr double kPressEvery = 0.3;  // a player does not press two buttons in one blink
constexpr float kSeenRisk = 40.0f;   // extra cost per unit walked where a guard would see
constexpr float kLookAhead = 9.0f;   // farthest tap along a route
constexpr float kNoGo = 5000.0f;     // cost of a cell never to be entered

float Flat(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }
Vec3 Flatten(Vec3 v) { return {v.x, 0.0f, v.z}; }

std::string Fixed(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", v);
    return text;
}

bool WallBetween(Vec3 from, Vec3 to) {
    Vec3 d = Flatten(to - from);
    float length = d.Length();
    if (length < 1e-4f) return false;
    engine::PhysicsHit hit;
    return engine::Physics::Get().Raycast({from.x, 0.5f, from.z}, d * (1.0f / length), length,
                                          engine::Layers::Mask(engine::Layers::Wall), hit);
}

const engine::NavMesh* Mesh() {
    auto& nav = engine::Navigation::Get();
    return nav.HasMesh() ? nav.Mesh() : nullptr;
}

}  // namespace

AutoPlayer::AutoPlayer(Config config) : config(config) {}
AutoPlayer::~AutoPlayer() = default;

void AutoPlayer::Finish(const std::string& reason, bool failed) {
    if (done) return;
    done = true;
    gaveUp = failed;
    why = reason;
    engine::Log::Info("Bot: " + reason);
}

void AutoPlayer::Frame(BotControls& hands) {
    if (done) return;
    // A tap is a finger down for one frame, then up where it landed.
    if (fingerDown) {
        if (dragTo) {
            // A drag: the finger slides on to where a tap could not land (under a button).
            fingerAt = *dragTo;
            dragTo.reset();
            hands.Move(fingerAt);
            return;
        }
        hands.Up(fingerAt);
        fingerDown = false;
        return;
    }
    VantorGame* g = VantorGame::Instance;
    if (g) TrackAttempt(*g);
    if (done) return;
    HandleScreens(hands);
    if (done) return;
    // Neither playing nor pressing anything for a minute: a screen it does not know.
    double now = engine::Time::time;
    if ((g && !attemptOver) || lastPress >= idleSince) idleSince = now;
    if (now - idleSince > 60.0) return Finish("gave up: a minute outside a level with no button it knows", true);
    if (g && !attemptOver) Play(*g, hands);
}

void AutoPlayer::HandleScreens(BotControls& hands) {
    auto& world = engine::World::Current();
    for (auto* end : world.FindComponents<Vantor::EndGameScreen>())
        if (end->node().ActiveInHierarchy()) return Finish("reached the end of the levels", false);
    double now = engine::Time::time;
    if (now - lastPress < kPressEvery) return;
    // In the order a player meets them: consent, the reward after a win, giving up after a
    // loss (a fresh attempt, not a revive), the main menu's start; in the chest room after
    // three keys, its close button once it shows (with the last key spent), else a chest.
    // Only live buttons press, so a screen a build lacks costs nothing.
    if (restartWanted && hands.Press("RestartLevelButton")) {
        restartWanted = false;
        lastPress = now;
        return;
    }
    for (const char* button : {"AgreeButton", "CollectButton", "NoThanksButton", "StartButton", "CloseButton",
                               "PrizeSlot0", "PrizeSlot1", "PrizeSlot2", "PrizeSlot3", "PrizeSlot4", "PrizeSlot5"}) {
        if (!hands.Press(button)) continue;
        lastPress = now;
        if (std::string(button) == "CollectButton" && config.levels && levelsWon >= *config.levels)
            Finish("won " + std::to_string(levelsWon) + " level" + (levelsWon == 1 ? "" : "s"), false);
        return;
    }
}

void AutoPlayer::TrackAttempt(VantorGame& g) {
    double now = engine::Time::time;
    if (game.Get() != &g) {
        game = &g;
        restartWanted = false;
        attemptOver = false;
        detecting.clear();
        lastHp = -1;
        progressAt = now;
        progress = -1;
        order = {};
        target = nullptr;
        givenUp.clear();
        pickupSince = now;
        hideGuard = nullptr;
        hideCell = -1;
        int level = g.levelResult.Level;
        if (records.empty() || records.back().level != level || records.back().won) {
            records.push_back({});
            records.back().level = level;
            levelStart = now;
        }
        records.back().attempts++;
    }
    if (attemptOver) return;
    LevelRecord& r = records.back();
    VantorController* v = g.vantor;
    if (!v) return;
    float hp = v->GetHp();
    if (lastHp >= 0 && hp < lastHp) r.damage += lastHp - hp;
    lastHp = hp;
    for (EnemyController* e : g.enemies) {
        bool seeing = e->visionDetector && e->visionDetector->IsDetecting();
        if (seeing && !detecting[e]) r.timesSeen++;
        detecting[e] = seeing;
    }
    // Headway: a guard down, a hostage freed, the key taken. Big levels take long, but not
    // that long between two of these.
    int headway = g.levelResult.KilledEnemies + g.levelResult.SavedHostages + g.levelResult.CollectedKeys;
    if (headway != progress) {
        progress = headway;
        progressAt = now;
    }
    std::string name = "level " + std::to_string(r.level + 1);
    if (g.levelResult.TotalEnemies > 0 && g.enemies.empty()) {
        attemptOver = true;
        r.won = true;
        r.seconds = now - levelStart;
        r.hostagesSaved = g.levelResult.SavedHostages;
        r.hostages = g.levelResult.TotalHostages;
        r.keysTaken = g.levelResult.CollectedKeys;
        r.keys = g.levelResult.TotalKeys;
        ++levelsWon;
        engine::Log::Info("Bot: " + name + " won on attempt " + std::to_string(r.attempts) + " after " +
                          Fixed(r.seconds) + " s, seen " + std::to_string(r.timesSeen) + " times, " +
                          Fixed(r.damage) + " damage taken, " + std::to_string(r.hostagesSaved) + " of " +
                          std::to_string(r.hostages) + " hostages saved, " + std::to_string(r.keysTaken) + " of " +
                          std::to_string(r.keys) + " keys");
    } else if (!v->alive && v->GetHp() <= 0.0f) {
        attemptOver = true;
        engine::Log::Info("Bot: " + name + " lost attempt " + std::to_string(r.attempts));
        if (r.attempts >= config.maxAttempts)
            Finish("gave up " + name + " after " + std::to_string(r.attempts) + " attempts", true);
    } else if (now - progressAt > config.stuckTimeout) {
        // Stuck: a player would press the display's restart button and try afresh.
        attemptOver = true;
        engine::Log::Info("Bot: " + name + " attempt " + std::to_string(r.attempts) + " made no headway for " +
                          Fixed(config.stuckTimeout) + " s, restarting");
        if (r.attempts >= config.maxAttempts)
            Finish("gave up " + name + " after " + std::to_string(r.attempts) + " attempts", true);
        else
            restartWanted = true;
    }
}

void AutoPlayer::EnsureGrid() {
    if (grid && gridGame.Get() == game.Get()) return;
    const engine::NavMesh* mesh = Mesh();
    Vantor::Level* level = engine::World::Current().FindComponent<Vantor::Level>();
    if (!mesh || !level) return;
    Vec2 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()}, hi{-lo.x, -lo.y};
    for (const engine::NavBox& f : Vantor::Level::NavInput(level->node()).Floors) {
        float reach = std::max(f.HalfExtents.x, f.HalfExtents.z) * (f.Yaw == 0.0f ? 1.0f : 1.42f);
        float rx = f.Yaw == 0.0f ? f.HalfExtents.x : reach, rz = f.Yaw == 0.0f ? f.HalfExtents.z : reach;
        lo = {std::min(lo.x, f.Center.x - rx), std::min(lo.y, f.Center.z - rz)};
        hi = {std::max(hi.x, f.Center.x + rx), std::max(hi.y, f.Center.z + rz)};
    }
    if (lo.x > hi.x) return;
    grid = std::make_unique<GroundGrid>(*mesh, lo, hi);
    gridGame = game;
}

bool AutoPlayer::Alerted(const EnemyController& guard) const {
    std::string s = guard.StateName();
    return s == "Following" || s == "Shooting";
}

bool AutoPlayer::Sees(const EnemyController& guard, Vec3 p, float extraRange, float extraAngle) const {
    const Vantor::VisionDetector2D* eye = guard.visionDetector;
    if (!eye) return false;
    Vec3 from = guard.node().Position();
    Vec3 d = Flatten(p - from);
    float range = eye->vision_range + extraRange;
    if (d.SqrLength() > range * range) return false;
    Vec3 fwd = Flatten(guard.node().Forward());
    float len = d.Length(), flen = fwd.Length();
    if (len > 1e-3f && flen > 1e-3f) {
        float cosA = std::clamp((d.x * fwd.x + d.z * fwd.z) / (len * flen), -1.0f, 1.0f);
        if (std::acos(cosA) * 180.0f / engine::kPi >= eye->vision_angle + extraAngle) return false;
    }
    return !WallBetween(from, p);
}

void AutoPlayer::BuildRisk(VantorGame& g, const EnemyController* aim, const EnemyController* spare) {
    risk.assign(static_cast<size_t>(grid->Width()) * grid->Height(), 0.0f);
    for (EnemyController* e : g.enemies) {
        if (!e->alive) continue;
        Vec3 at = e->node().Position();
        if (e == spare) {
            // Not even brushing past it, bold or not: touching it ends the level.
            int c = grid->CellAt(at);
            for (int i = 0; c >= 0 && i < grid->Width() * grid->Height(); ++i)
                if (Flat(grid->Center(i), at) < 2.8f) risk[i] += kNoGo;
        }
        if (engine::Time::time < boldUntil) continue;
        bool alerted = Alerted(*e);
        // A guard looking around may turn any way; one that has seen the Vantor turns to it.
        bool turning = alerted || e->StateName() == "Looking";
        float reach = (e->visionDetector ? e->visionDetector->vision_range : 7.0f) + 1.5f;
        int c = grid->CellAt(at);
        int cells = static_cast<int>(reach / GroundGrid::kCell) + 1;
        int cx = c >= 0 ? c % grid->Width() : static_cast<int>((at.x - grid->Center(0).x) / GroundGrid::kCell);
        int cz = c >= 0 ? c / grid->Width() : static_cast<int>((at.z - grid->Center(0).z) / GroundGrid::kCell);
        for (int z = std::max(0, cz - cells); z <= std::min(grid->Height() - 1, cz + cells); ++z)
            for (int x = std::max(0, cx - cells); x <= std::min(grid->Width() - 1, cx + cells); ++x) {
                int i = z * grid->Width() + x;
                if (!grid->Walkable(i)) continue;
                Vec3 p = grid->Center(i);
                float d = Flat(p, at);
                if (e != aim && d < 1.6f) risk[i] += 60.0f;  // do not brush past a guard
                bool seen = turning ? (d < reach - (alerted ? 0.0f : 2.5f) && !WallBetween(at, p))
                                    : Sees(*e, p, 1.0f, 12.0f);
                if (seen) risk[i] += kSeenRisk;
            }
    }
}

bool AutoPlayer::TapPointUsable(Vec3 ground) const {
    auto& input = engine::Input::Get();
    Vec2 s = input.projection.GroundToScreen(ground);
    Vec2 size = input.projection.screenSize;
    if (s.x < 16 || s.y < 16 || s.x > size.x - 16 || s.y > size.y - 16) return false;
    if (engine::UiEventSystem::Get().IsOverUi(s)) return false;
    if (game && game->vantor && Flat(ground, game->vantor->node().Position()) < 1.2f) return false;
    if (game)
        for (EnemyController* e : game->enemies)
            if (e->alive && Flat(ground, e->node().Position()) < game->vantor->settings.KillRadius + 0.3f) return false;
    return true;
}

std::optional<Vec3> AutoPlayer::PursuitTap(const VantorGame& g, const EnemyController& aim) const {
    // A tap within the kill radius of a guard pursues the first such guard in the list; the
    // guard itself may stand under a button or the Vantor's own feet, so try round it too.
    const float radius = g.vantor->settings.KillRadius;
    Vec3 at = aim.node().Position(), me = g.vantor->node().Position();
    auto& projection = engine::Input::Get().projection;
    Vec2 size = projection.screenSize;
    auto usable = [&](Vec3 p) {
        Vec2 s = projection.GroundToScreen(p);
        if (s.x < 4 || s.y < 4 || s.x > size.x - 4 || s.y > size.y - 4) return false;
        if (engine::UiEventSystem::Get().IsOverUi(s) || Flat(p, me) <= 1.1f) return false;
        for (EnemyController* e : g.enemies)
            if (Flat(p, e->node().Position()) < radius * 0.98f) return e == &aim;
        return false;
    };
    if (usable(at)) return at;
    for (float r : {0.5f, 0.9f, 1.3f})
        for (int k = 0; k < 12; ++k) {
            float a = static_cast<float>(k) * engine::kPi / 6.0f;
            Vec3 p{at.x + r * std::cos(a), 0.0f, at.z + r * std::sin(a)};
            if (r < radius && usable(p)) return p;
        }
    return std::nullopt;
}

void AutoPlayer::Tap(Vec3 ground, BotControls& hands) {
    Vec2 s = engine::Input::Get().projection.GroundToScreen(ground);
    hands.Down(s);
    fingerDown = true;
    fingerAt = s;
}

void AutoPlayer::WalkTowards(Vec3 goal, const VantorGame& g, BotControls& hands) {
    double now = engine::Time::time;
    Vec3 me = g.vantor->node().Position();
    if (Flat(goal, me) < 0.7f) return;  // there: wait
    const engine::NavMesh* mesh = Mesh();
    // A goal under a button or at the screen's edge: a point beside it close enough that the
    // Vantor, stopping there, still touches what stands on the goal.
    Vec3 goalTap = goal;
    if (!TapPointUsable(goal) && Flat(goal, me) > 1.2f && grid) {
        for (float r : {0.3f, 0.5f, 0.7f}) {
            bool done = false;
            for (int k = 0; k < 16 && !done; ++k) {
                float a = static_cast<float>(k) * engine::kPi / 8.0f;
                Vec3 p{goal.x + r * std::cos(a), 0.0f, goal.z + r * std::sin(a)};
                int c = grid->CellAt(p);
                if (c >= 0 && grid->Walkable(c) && TapPointUsable(p)) {
                    goalTap = p;
                    done = true;
                }
            }
            if (done) break;
        }
    }
    Vec3 tap = goal;
    bool found = false, blocked = false;
    if (grid && mesh) {
        std::vector<int> route = grid->Route(grid->NearestWalkable(me), grid->NearestWalkable(goal), risk);
        float routeRisk = 0;
        for (size_t k = 1; k < route.size(); ++k) {
            if (risk[route[k]] >= kNoGo && risk[route[0]] < kNoGo) {
                // Only up to the cells it must not enter; there it waits for the way to clear.
                blocked = true;
                break;
            }
            Vec3 p = k + 1 == route.size() ? goalTap : grid->Center(route[k]);
            routeRisk = std::max(routeRisk, risk[route[k]]);
            if (Flat(p, me) > kLookAhead) break;
            // The game walks its own shortest path to the tap: keep to taps it reaches straight,
            // through no more danger than the planned route.
            if (!mesh->IsSegmentWalkable(me, p)) break;
            float worst = 0;
            int samples = static_cast<int>(Flat(p, me) / 0.4f) + 1;
            for (int s = 1; s <= samples; ++s) {
                int c = grid->CellAt(me + (p - me) * (static_cast<float>(s) / samples));
                if (c >= 0) worst = std::max(worst, risk[c]);
            }
            if (worst > routeRisk + 1.0f) break;
            if (TapPointUsable(p)) {
                tap = p;
                found = true;
            }
        }
    }
    if (!found && blocked) {
        order = {};
        return;
    }
    if (!found) {
        // No safe tap along the route: the game's own shortest path, its first usable corner.
        std::vector<Vec3> corners;
        if (engine::Navigation::Get().FindPath(me, goal, corners))
            for (size_t k = 1; k < corners.size() && !found; ++k) {
                Vec3 c = k + 1 == corners.size() ? goalTap : corners[k];
                if (Flat(c, me) > 1.2f && TapPointUsable(c)) {
                    tap = c;
                    found = true;
                }
            }
    }
    if (!found) {
        // Too close to tap: a step beyond or toward the goal.
        Vec3 dir = Flatten(goal - me);
        float len = dir.Length();
        if (len < 1e-3f) return;
        Vec3 beyond = me + dir * (std::max(1.6f, std::min(len, 4.0f)) / len);
        if (!TapPointUsable(beyond)) return;
        tap = beyond;
    }
    // The goal itself under a button, no point beside it to tap, but near: touch down short of
    // it and slide the finger on to it, as a player would (a touch that starts off a button
    // never presses it).
    auto& projection = engine::Input::Get().projection;
    Vec2 goalOnScreen = projection.GroundToScreen(goal);
    Vec2 size = projection.screenSize;
    bool onScreen = goalOnScreen.x > 4 && goalOnScreen.y > 4 && goalOnScreen.x < size.x - 4 && goalOnScreen.y < size.y - 4;
    bool drag = found && onScreen && !TapPointUsable(goalTap) && Flat(tap, goal) < 4.0f && Flat(goal, me) > 1.2f;
    Vec3 downAt = tap;  // usable: off every button
    if (drag) tap = goal;
    bool moving = g.vantor->movingComponent && g.vantor->movingComponent->IsMoving();
    bool sameOrder = !order.pursuit && Flat(order.point, tap) < 1.0f;
    if (sameOrder && (moving || now - order.at < 0.5)) return;
    // Two routes of about the same cost, each preferred from where the other leads: keep to a
    // fresh order a moment unless it walks into sight, or the Vantor dithers on the spot.
    if (!order.pursuit && moving && now - order.at < 0.8 && Flat(order.point, me) > 1.0f && grid) {
        int was = grid->CellAt(order.point), cur = grid->CellAt(tap);
        if (was >= 0 && cur >= 0 && risk.size() == static_cast<size_t>(grid->Width()) * grid->Height() &&
            risk[was] <= risk[cur] + 1.0f)
            return;
    }
    order = {};
    order.point = tap;
    order.at = now;
    if (drag) {
        Tap(downAt, hands);
        dragTo = goalOnScreen;
        return;
    }
    Tap(tap, hands);
}

bool AutoPlayer::HideFrom(VantorGame& g, EnemyController& guard, BotControls& hands, bool calm) {
    Vec3 at = guard.node().Position();
    int guardCell = grid->NearestWalkable(at), myCell = grid->NearestWalkable(g.vantor->node().Position());
    if (guardCell < 0 || myCell < 0) return false;
    // A roused guard walks to where the Vantor is for its following time, then gives up: cover
    // must lie farther from it than it walks in that time and sees beyond.
    float range = guard.visionDetector ? guard.visionDetector->vision_range : 7.0f;
    float chase = guard.settings ? guard.settings->FollowingTime * guard.settings->FollowingSpeed : 18.0f;
    float need = calm ? range + 3.0f : std::min(chase + range, 30.0f);
    std::vector<float> fromGuard = grid->Distances(guardCell), fromMe = grid->Distances(myCell);
    // Deep in cover, so the hostages trailing the Vantor are hidden too.
    auto covered = [&](int i, float far) {
        Vec3 c = grid->Center(i);
        if (risk[i] > 0.0f || fromGuard[i] < far || !std::isfinite(fromMe[i]) || !WallBetween(at, c)) return false;
        for (Vec3 d : {Vec3{1.8f, 0, 0}, Vec3{-1.8f, 0, 0}, Vec3{0, 0, 1.8f}, Vec3{0, 0, -1.8f}}) {
            int n = grid->CellAt(c + d);
            if (n >= 0 && grid->Walkable(n) && !WallBetween(at, c + d)) return false;
        }
        return true;
    };
    // Keep to one hiding place while it stays good: one picked afresh each look lies just beyond
    // a chasing guard's reach and moves with it.
    if (hideGuard.Get() != &guard || hideCell < 0 || hideCalm != calm || !covered(hideCell, 0.6f * need)) {
        hideCalm = calm;
        hideGuard = &guard;
        hideCell = -1;
        // Nearest such cover, nearer the Vantor than the guard by a margin, so the way there
        // leads away from the guard rather than past it.
        float best = std::numeric_limits<float>::max();
        for (int i = 0; i < grid->Width() * grid->Height(); ++i) {
            if (!grid->Walkable(i) || fromMe[i] >= best || fromMe[i] + 3.0f > fromGuard[i] || !covered(i, need)) continue;
            best = fromMe[i];
            hideCell = i;
        }
        if (hideCell < 0) {
            // None that far: the one farthest from the guard for its distance from the Vantor.
            float score = -std::numeric_limits<float>::max();
            for (float margin : {3.0f, -1e9f}) {
                for (int i = 0; i < grid->Width() * grid->Height(); ++i) {
                    if (!grid->Walkable(i) || fromMe[i] + margin > fromGuard[i] || !covered(i, range + 2.0f)) continue;
                    float v = fromGuard[i] - 0.5f * fromMe[i];
                    if (v > score) {
                        score = v;
                        hideCell = i;
                    }
                }
                if (hideCell >= 0) break;
            }
        }
    }
    if (hideCell < 0) return false;
    WalkTowards(grid->Center(hideCell), g, hands);
    return true;
}

void AutoPlayer::Play(VantorGame& g, BotControls& hands) {
    VantorController* v = g.vantor;
    if (!v || !v->alive) return;
    auto* input = v->node().GetComponent<Vantor::VantorInput>();
    if (!input || !input->Enabled()) return;
    double now = engine::Time::time;
    if (now - lastThink < kThinkEvery) return;
    lastThink = now;
    EnsureGrid();
    if (!grid) return;
    Vec3 me = v->node().Position();
    if (Flat(me, anchor) > 1.5f) {
        anchor = me;
        anchorAt = now;
    } else if (now - anchorAt > 8.0) {
        // Eight seconds without headway: waiting for a way round has not worked, go straight.
        boldUntil = now + 4.0;
        anchorAt = now;
    }
    if (Flat(me, stillAt) > 0.3f) {
        stillAt = me;
        stillSince = now;
    } else if (now - stillSince > 2.0 && !order.pursuit && order.at > -1e8 && Flat(order.point, me) > 1.0f) {
        // Told to walk but not walking (wedged in a doorway by the hostages behind, or a tap
        // the ground does not take): a step aside, then the order afresh.
        stillSince = now;
        Vec3 d = Flatten(order.point - me);
        float len = std::max(1e-3f, d.Length());
        Vec3 side{-d.z / len, 0.0f, d.x / len};
        ++sidesteps;
        for (float sign : {1.0f, -1.0f}) {
            Vec3 p = me + side * (sidesteps % 2 ? sign : -sign) * 2.0f - d * (1.0f / len);
            int c = grid->CellAt(p);
            if (c < 0 || !grid->Walkable(c) || !TapPointUsable(p)) continue;
            order = {};
            order.point = p;
            order.at = now;
            Tap(p, hands);
            return;
        }
    }

    std::vector<EnemyController*> living;
    for (EnemyController* e : g.enemies)
        if (e->alive) living.push_back(e);
    if (living.empty()) return;

    // What is left to pick up: the key and the hostages still waiting. Taken while a guard
    // still stands, as the level ends with the last one.
    std::vector<Vec3> pickups;
    auto& world = engine::World::Current();
    bool keyLeft = false;
    for (auto* key : world.FindComponents<Vantor::KeyController>())
        if (key->node().ActiveInHierarchy() && grid->NearestWalkable(key->node().Position()) >= 0) {
            pickups.push_back(key->node().Position());
            keyLeft = true;
        }
    for (auto* h : world.FindComponents<Vantor::HostageController>())
        if (h->alive && !h->following && h->node().ActiveInHierarchy() && grid->NearestWalkable(h->node().Position()) >= 0)
            pickups.push_back(h->node().Position());

    // Self-defence: an alert, unshielded guard close by is taken down before it shoots much,
    // unless it is the last one and something still waits to be picked up (and the Vantor can
    // take a few more hits). Guards shoot the hostages in tow first: then the last one falls
    // too, keeping those saved, unless the key still lies there.
    bool towing = v->hostageContainer && !v->hostageContainer->Hostages.empty();
    for (EnemyController* e : living) {
        if (!Alerted(*e) || (e->settings && e->settings->HasFrontShield)) continue;
        bool last = living.size() == 1 && !pickups.empty();
        if (last && v->GetHp() > 0.25f * v->GetTotalHp() && (!towing || keyLeft)) continue;
        if (Flat(me, e->node().Position()) < 6.0f && !WallBetween(me, e->node().Position())) {
            target = e;
            targetSince = now;
            break;
        }
    }

    // A pickup the bot has chased for long without getting it (out of reach) is left.
    std::erase_if(pickups, [&](Vec3 p) {
        for (Vec3 q : givenUp)
            if (Flat(p, q) < 0.5f) return true;
        return false;
    });
    if (living.size() == 1 && !pickups.empty() && !(target.Get() == living[0] && Alerted(*living[0]))) {
        // The last guard roused: out of its way until it calms down, the pickups after. One
        // that cannot be got away from is slipped past as any guard is.
        std::string state = living[0]->StateName();
        bool roused = Alerted(*living[0]) || state == "CheckPlace";
        BuildRisk(g, nullptr, roused ? nullptr : living[0]);
        if (roused && HideFrom(g, *living[0], hands, !Alerted(*living[0]))) return;
        Vec3 next = *std::min_element(pickups.begin(), pickups.end(),
                                      [&](Vec3 a, Vec3 b) { return Flat(a, me) < Flat(b, me); });
        if (Flat(next, pickup) > 0.5f) {
            pickup = next;
            pickupSince = now;
        } else if (now - pickupSince > 30.0) {
            givenUp.push_back(next);
            engine::Log::Info("Bot: leaves a pickup it cannot reach");
        }
        int mine = grid->NearestWalkable(me);
        if (mine >= 0 && risk[mine] >= kNoGo) {
            // Too close to the last guard: a step away from it first.
            Vec3 guardAt = living[0]->node().Position();
            int out = grid->NearestWhere(mine, [&](int i) {
                return risk[i] < kNoGo && Flat(grid->Center(i), guardAt) > Flat(me, guardAt);
            }, 20);
            if (out >= 0) return WalkTowards(grid->Center(out), g, hands);
        }
        WalkTowards(next, g, hands);
        return;
    }

    // Choose the guard: the nearest by the ground's own paths, shielded ones that face the
    // Vantor or are alert cost more; keep the choice a while so the bot does not dither.
    EnemyController* aim = target.Get();
    if (!aim || !aim->alive || now - targetSince > 25.0) {
        float best = std::numeric_limits<float>::max();
        EnemyController* previous = aim;
        bool unshieldedLeft = std::any_of(living.begin(), living.end(), [](EnemyController* e) {
            return !(e->settings && e->settings->HasFrontShield);
        });
        aim = nullptr;
        for (EnemyController* e : living) {
            std::vector<Vec3> corners;
            float length = Flat(me, e->node().Position()) * 1.5f;
            if (engine::Navigation::Get().FindPath(me, e->node().Position(), corners) && corners.size() > 1) {
                length = 0;
                for (size_t k = 1; k < corners.size(); ++k) length += Flat(corners[k - 1], corners[k]);
            }
            bool shielded = e->settings && e->settings->HasFrontShield;
            if (shielded) length += Alerted(*e) ? 40.0f : 6.0f;
            // The last guard is met with the hostages in tow, whom it shoots first: better one
            // that can be taken down from any side.
            if (shielded && living.size() <= 3 && unshieldedLeft && (!pickups.empty() || towing)) length -= 45.0f;
            if (e == previous && living.size() > 1) length += 20.0f;  // it was not working out
            // Guards by what is still to be picked up go first, so the one left standing at the
            // end, while the bot fetches them, watches none of it.
            float nearest = 1e9f;
            for (Vec3 p : pickups) nearest = std::min(nearest, Flat(p, e->node().Position()));
            if (!pickups.empty()) length -= std::max(0.0f, 14.0f - nearest) * (living.size() <= 3 ? 3.0f : 1.0f);
            if (length < best) {
                best = length;
                aim = e;
            }
        }
        target = aim;
        targetSince = now;
    }
    if (!aim) return;

    Vec3 at = aim->node().Position();
    Vec3 fwd = Flatten(aim->node().Forward());
    Vec3 rel = Flatten(me - at);
    float dist = rel.Length();
    bool shield = aim->settings && aim->settings->HasFrontShield;
    // Behind with a margin: the guard may turn a little while the Vantor closes in.
    bool behind = rel.x * fwd.x + rel.z * fwd.z < -0.35f * std::max(1.0f, dist);
    bool canHit = !shield || behind;
    float range = aim->visionDetector ? aim->visionDetector->vision_range : 7.0f;
    const engine::NavMesh* mesh = Mesh();
    // Nearly straight by the game's own path (a guard by a wall stands off the mesh, which keeps
    // off walls, so the mesh's straight-line test would say no).
    bool straight = false;
    if (mesh && !WallBetween(me, at)) {
        std::vector<Vec3> corners;
        float length = 0;
        if (engine::Navigation::Get().FindPath(me, at, corners))
            for (size_t k = 1; k < corners.size(); ++k) length += Flat(corners[k - 1], corners[k]);
        straight = dist < 2.5f || (!corners.empty() && length < dist * 1.3f + 0.5f);
    }

    if (canHit && straight && dist < (shield ? 4.0f : 5.0f)) {
        // Charge: a tap on the guard pursues it; running into it takes it down.
        if (v->TrackedEnemy() == aim && now - order.at < 1.5) return;
        std::optional<Vec3> point = PursuitTap(g, *aim);
        if (!point) return WalkTowards(at, g, hands);
        order = {};
        order.pursuit = true;
        order.guard = aim;
        order.at = now;
        Tap(*point, hands);
        return;
    }

    BuildRisk(g, shield ? nullptr : aim, nullptr);
    if (!shield) return WalkTowards(at, g, hands);

    if (Alerted(*aim) && rel.x * fwd.x + rel.z * fwd.z > -0.2f * dist) {
        // It has seen the Vantor and turns to face it: get out of its sight until it calms down
        // (or turns its back, chasing a path round a wall).
        if (HideFrom(g, *aim, hands, false)) return;
    } else if (towing && !behind && dist < range + 3.0f) {
        // The hostages in tow would be its first targets: keep off until it walks away, its
        // back to the Vantor.
        if (HideFrom(g, *aim, hands, true)) return;
    }
    // Come round to its back: a spot behind it, out of its cone, then the charge above.
    Vec3 back = at - fwd * (2.5f / std::max(1e-3f, fwd.Length()));
    int spot = grid->NearestWalkable(back);
    if (spot < 0) spot = grid->NearestWhere(grid->NearestWalkable(at), [&](int i) {
        Vec3 p = grid->Center(i) - at;
        return (p.x * fwd.x + p.z * fwd.z) < -1.0f;
    }, 30);
    if (spot >= 0) WalkTowards(grid->Center(spot), g, hands);
}

}  // namespace bot
