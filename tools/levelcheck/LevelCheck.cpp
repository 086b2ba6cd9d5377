#include "tools/levelcheck/LevelCheck.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetError.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/nav/Navigation.h"
#include "game/compose/ComponentTypes.h"
#include "game/stage/Level.h"
#include "game/model/settings/GameSettings.h"
#include "engine/physics/Collider.h"
#include "engine/tiled/SceneSource.h"
#include "game/enemies/EnemySpawnPoint.h"

namespace levelcheck {

namespace {

using engine::Vec3;

// The level run moves a guard or hostage onto the mesh only from this close.
constexpr float kReach = 1.0f;
// Where the level run creates the Vantor.
const Vec3 kVantorStart{0, 0, -15};
// The key lands on a random mesh point within this distance of the origin.
constexpr float kKeyRange = 50.0f;
// Two mesh points count as joined when a path ends this close to its goal.
constexpr float kArrived = 0.3f;
// A shielded guard falls only to a Vantor behind it: its back must be open this far.
constexpr float kBehind = 1.2f;

std::string Number(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", v);
    return text;
}

std::string Point(Vec3 p) {
    char text[96];
    std::snprintf(text, sizeof text, "(%g, %g, %g)", p.x, p.y, p.z);
    return text;
}

engine::Navigation& Nav() { return engine::Navigation::Get(); }

// How far the nearest mesh point is, for the message; "more than 50" beyond that.
std::string MeshDistance(Vec3 p) {
    Vec3 hit;
    if (!Nav().NearestPoint(p, 50.0f, hit)) return "more than 50";
    return Number(std::sqrt((hit - p).SqrLength()));
}

float Distance2D(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

// Whether the Vantor can walk from `from` to `to`, both already on the mesh.
bool Joined(Vec3 from, Vec3 to) {
    std::vector<Vec3> corners;
    return Nav().FindPath(from, to, corners) && !corners.empty() && Distance2D(corners.back(), to) < kArrived;
}

// Whether the straight line from a to b crosses a wall block, seen from above.
bool WallBetween(const engine::NavBuildInput& walls, Vec3 a, Vec3 b) {
    for (const engine::NavBox& w : walls.Walls) {
        // Into the block's own frame, where it is an axis-aligned box.
        auto local = [&](Vec3 p) { return engine::RotateYaw({p.x - w.Center.x, 0, p.z - w.Center.z}, -w.Yaw); };
        Vec3 p = local(a), q = local(b);
        float t0 = 0, t1 = 1;
        bool hit = true;
        for (int axis = 0; axis < 2 && hit; ++axis) {
            float start = axis == 0 ? p.x : p.z, delta = (axis == 0 ? q.x : q.z) - start;
            float half = axis == 0 ? w.HalfExtents.x : w.HalfExtents.z;
            if (std::abs(delta) < 1e-6f) {
                hit = std::abs(start) <= half;
                continue;
            }
            float ta = (-half - start) / delta, tb = (half - start) / delta;
            if (ta > tb) std::swap(ta, tb);
            t0 = std::max(t0, ta);
            t1 = std::min(t1, tb);
            hit = t0 <= t1;
        }
        if (hit) return true;
    }
    return false;
}

class LevelReport {
public:
    LevelReport(std::string name, std::ostream& out) : name(std::move(name)), out(out) {}
    void Finding(const std::string& what) {
        out << name << ": " << what << "\n";
        ++findings;
    }
    int Findings() const { return findings; }

private:
    std::string name;
    std::ostream& out;
    int findings = 0;
};

// A spawn point or hostage spot as the level run places it.
struct Spot {
    std::string name;
    const engine::Node* node = nullptr;
    Vec3 placed;
};

std::vector<Spot> PlaceSpots(const engine::Node& root, const char* group, LevelReport& report) {
    std::vector<Spot> spots;
    engine::Node* parent = root.Find(group);
    if (!parent) return spots;
    for (const auto& child : parent->Children()) {
        Spot s{std::string(group) + "/" + child->name, child.get(), child->Position()};
        Vec3 hit;
        if (Nav().NearestPoint(s.placed, kReach, hit))
            s.placed = {hit.x, 0, hit.z};
        else
            report.Finding(s.name + " at " + Point(s.placed) + " is " + MeshDistance(s.placed) + " from the mesh");
        spots.push_back(s);
    }
    return spots;
}

const Vantor::EnemySettings* SettingsOf(const Spot& guard, const Vantor::LevelDefinition& def) {
    if (auto* sp = guard.node->GetComponent<Vantor::EnemySpawnPoint>(); sp && sp->enemySettings)
        return sp->enemySettings.get();
    return def.EnemySettings.get();
}

// No guard may see the Vantor where it appears, and a shielded one needs an open back.
void CheckGuards(const std::vector<Spot>& guards, const Vantor::LevelDefinition& def,
                 const engine::NavBuildInput& walls, Vec3 start, LevelReport& report) {
    for (const Spot& g : guards) {
        const Vantor::EnemySettings* s = SettingsOf(g, def);
        if (!s) continue;
        const float yaw = g.node->Yaw();
        const Vec3 forward = engine::YawToDirection(yaw);
        const float distance = Distance2D(g.placed, start);
        const float off = std::abs(engine::DeltaAngle(yaw, engine::DirectionToYaw({start.x - g.placed.x, 0,
                                                                                   start.z - g.placed.z})));
        if (distance <= s->VisionRange && off < s->VisionAngle && !WallBetween(walls, g.placed, start))
            report.Finding(g.name + " sees the Vantor's start: " + Number(distance) + " away, " + Number(off) +
                           " degrees off its facing");
        if (s->HasFrontShield) {
            Vec3 back = g.placed - forward * kBehind, hit;
            if (!Nav().NearestPoint(back, 0.3f, hit) || WallBetween(walls, g.placed, back))
                report.Finding(g.name + " has a front shield and no room behind it: it cannot be taken down");
        }
    }
}

// A gap between two walls that no walker fits through still reads as a way through on screen.
void CheckNarrowGaps(const engine::Node& root, float agentRadius, LevelReport& report) {
    struct Block {
        std::string name;
        Vec3 center, half;
    };
    std::vector<Block> blocks;
    std::vector<engine::Collider*> colliders;
    root.GetComponentsInChildren(colliders, true);
    for (engine::Collider* c : colliders) {
        const engine::Node& n = c->node();
        // Only upright, unturned blocks: a turned one is a designer's deliberate shape.
        if (n.layer != engine::Layers::Wall || c->shape != engine::Collider::Shape::Box ||
            std::fmod(std::abs(n.Yaw()), 90.0f) > 0.01f)
            continue;
        Vec3 half = c->WorldSize() * 0.5f;
        if (std::fmod(std::abs(n.Yaw()), 180.0f) > 45.0f) std::swap(half.x, half.z);
        std::string name = n.name;
        for (const engine::Node* p = n.Parent(); p && p != &root; p = p->Parent()) name = p->name + "/" + name;
        blocks.push_back({name, c->WorldCenter(), half});
    }
    const float passable = 2 * agentRadius + 0.5f;  // the mesh needs a few cells between the clearances
    for (size_t i = 0; i < blocks.size(); ++i)
        for (size_t k = i + 1; k < blocks.size(); ++k) {
            const Block &a = blocks[i], &b = blocks[k];
            const float gx = std::abs(a.center.x - b.center.x) - a.half.x - b.half.x;
            const float gz = std::abs(a.center.z - b.center.z) - a.half.z - b.half.z;
            // Facing each other across a gap (overlapping along the other axis by more than a corner).
            const float gap = gx > 0 && gz < -0.5f ? gx : gz > 0 && gx < -0.5f ? gz : 0;
            if (!(gap > 0.01f && gap < passable)) continue;
            // The middle of the gap, where the two blocks' shared stretch faces; another block there closes it.
            auto between = [](float ca, float ha, float cb, float hb) {  // middle of the space between
                return ca < cb ? (ca + ha + cb - hb) * 0.5f : (cb + hb + ca - ha) * 0.5f;
            };
            auto shared = [](float ca, float ha, float cb, float hb) {  // middle of the common stretch
                return (std::max(ca - ha, cb - hb) + std::min(ca + ha, cb + hb)) * 0.5f;
            };
            const bool acrossX = gx > 0;
            Vec3 mid{acrossX ? between(a.center.x, a.half.x, b.center.x, b.half.x)
                             : shared(a.center.x, a.half.x, b.center.x, b.half.x),
                     0,
                     acrossX ? shared(a.center.z, a.half.z, b.center.z, b.half.z)
                             : between(a.center.z, a.half.z, b.center.z, b.half.z)};
            bool filled = false;
            for (const Block& c : blocks)
                filled = filled || (std::abs(mid.x - c.center.x) < c.half.x && std::abs(mid.z - c.center.z) < c.half.z);
            if (!filled)
                report.Finding(a.name + " and " + b.name + " leave a gap of " + Number(gap) +
                               " that looks like a way through but no one fits");
        }
}

// The Vantor's start, every spot and anywhere the key may land must be one walkable area.
void CheckReach(const std::vector<Spot>& spots, Vec3 start, const engine::NavBuildInput& input,
                LevelReport& report) {
    for (const Spot& s : spots)
        if (Nav().IsOnMesh(s.placed, kReach) && !Joined(start, s.placed))
            report.Finding(s.name + " at " + Point(s.placed) + " cannot be reached from the Vantor's start");
    int cut = 0;
    Vec3 first;
    for (const engine::NavBox& f : input.Floors) {
        const float r = std::hypot(f.HalfExtents.x, f.HalfExtents.z);
        for (float x = std::floor(f.Center.x - r); x <= f.Center.x + r; x += 1.0f)
            for (float z = std::floor(f.Center.z - r); z <= f.Center.z + r; z += 1.0f) {
                Vec3 p{x, 0, z}, hit;
                if (std::hypot(x, z) > kKeyRange || !Nav().NearestPoint(p, 0.05f, hit)) continue;
                if (!Joined(start, hit) && cut++ == 0) first = hit;
            }
    }
    if (cut > 0)
        report.Finding("the key may land at " + Point(first) + ", which the Vantor cannot reach (" +
                       std::to_string(cut) + " such floor points)");
}

int CheckLevel(int index, const Vantor::LevelDefinition& def, std::ostream& out) {
    const std::string path = "Levels/" + std::to_string(index);
    LevelReport report(path, out);
    std::vector<std::string> errors;
    int sink = engine::Log::AddSink([&](const engine::LogEntry& e) {
        if (e.severity == engine::Severity::Error) errors.push_back(e.text);
    });
    engine::World world;
    world.RegisterScene(path, [&](engine::Scene& scene) {
        try {
            engine::scene_source::Build(path, scene);
        } catch (const engine::AssetError& e) {
            errors.push_back(e.what());
        }
    });
    world.LoadScene(path);
    world.CompleteSceneLoads();
    engine::Log::RemoveSink(sink);
    for (const std::string& e : errors) report.Finding(e);

    auto* level = world.FindComponent<Vantor::Level>();
    if (!level) {
        if (errors.empty()) report.Finding("no node carries a Level component");
        return report.Findings();
    }
    const engine::Node& root = level->node();
    if (!Nav().HasMesh()) return report.Findings();
    if (!root.Find("Enemies")) report.Finding("no \"Enemies\": the level has no guards and never ends");
    if (!root.Find("Walls/Around")) report.Finding("no \"Walls/Around\": the outer walls hold the level's wall material");
    const engine::Node* marker = root.Find("Start/VantorStart");
    if (marker && Distance2D(marker->Position(), kVantorStart) > 0.01f)
        report.Finding("Start/VantorStart is at " + Point(marker->Position()) + " but the Vantor always starts at " +
                       Point(kVantorStart));
    Vec3 start;
    if (!Nav().NearestPoint(kVantorStart, kReach, start)) {
        report.Finding("the Vantor's start " + Point(kVantorStart) + " is " + MeshDistance(kVantorStart) +
                       " from the mesh");
        return report.Findings();
    }
    const engine::NavBuildInput input = Vantor::Level::NavInput(root);
    std::vector<Spot> guards = PlaceSpots(root, "Enemies", report);
    std::vector<Spot> hostages = PlaceSpots(root, "Hostage", report);
    CheckGuards(guards, def, input, start, report);
    std::vector<Spot> all = guards;
    all.insert(all.end(), hostages.begin(), hostages.end());
    CheckReach(all, start, input, report);
    CheckNarrowGaps(root, Nav().Mesh()->Params().AgentRadius, report);
    if (report.Findings() == 0)
        out << path << ": ok, " << guards.size() << " guards, " << hostages.size() << " hostage spots, "
            << engine::Navigation::Get().Mesh()->PolygonCount() << " mesh polygons\n";
    return report.Findings();
}

}  // namespace

int CheckLevels(const std::filesystem::path& assets, std::ostream& out) {
    engine::AssetDatabase database(assets);
    engine::AssetDatabase::SetCurrent(&database);
    Vantor::GameSettings::Reset();
    Vantor::RegisterAllComponents();
    const Vantor::GameSettings* settings = Vantor::GameSettings::Instance();
    if (!settings) throw engine::AssetError(database.FileFor("Settings/GameSettings").string(), "type",
                                            "must be \"GameSettings\"");
    int findings = 0;
    for (int i = 0; i < settings->Levels.GetLevelsCount(); ++i)
        findings += CheckLevel(i, settings->Levels.GetLevelDefinition(i), out);
    Vantor::GameSettings::Reset();
    engine::AssetDatabase::SetCurrent(nullptr);
    return findings;
}

}  // namespace levelcheck
