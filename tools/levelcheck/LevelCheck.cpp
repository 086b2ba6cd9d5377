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
#include "tools/levelcheck/CheckedLevel.h"
#include "tools/levelcheck/Geometry.h"
#include "tools/levelcheck/GuardRoutine.h"
#include "tools/levelcheck/Preview.h"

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
// A standing guard whose facing meets a wall closer than this looks into the wall.
constexpr float kFacingWall = 1.0f;
// Two spots closer than this put two characters on one place (walkers are 0.4 in radius).
constexpr float kSamePlace = 0.8f;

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

// Whether the Vantor can walk from `from` to `to`, both already on the mesh.
bool Joined(Vec3 from, Vec3 to) {
    std::vector<Vec3> corners;
    return Nav().FindPath(from, to, corners) && !corners.empty() && Distance2D(corners.back(), to) < kArrived;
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


// Where the level run puts a spot: on the nearest mesh point within reach, else where it is.
bool Place(Vec3& p) {
    Vec3 hit;
    if (!Nav().NearestPoint(p, kReach, hit)) return false;
    p = {hit.x, 0, hit.z};
    return true;
}

void ReportOffMesh(const std::string& name, Vec3 at, LevelReport& report) {
    report.Finding(name + " at " + Point(at) + " is " + MeshDistance(at) + " from the mesh");
}

std::vector<CheckedSpot> PlaceHostageSpots(const engine::Node& root, LevelReport& report) {
    std::vector<CheckedSpot> spots;
    const engine::Node* parent = root.Find("Hostage");
    if (!parent) return spots;
    for (const auto& child : parent->Children()) {
        CheckedSpot s{"Hostage/" + child->name, child->Position()};
        s.onMesh = Place(s.placed);
        if (!s.onMesh) ReportOffMesh(s.name, child->Position(), report);
        spots.push_back(s);
    }
    return spots;
}

std::vector<CheckedGuard> PlaceGuards(const engine::Node& root, const Vantor::LevelDefinition& def,
                                      LevelReport& report) {
    std::vector<CheckedGuard> guards;
    const engine::Node* parent = root.Find("Enemies");
    if (!parent) return guards;
    for (const auto& child : parent->Children()) {
        CheckedGuard g;
        g.name = "Enemies/" + child->name;
        g.runName = "Enemy_" + std::to_string(guards.size());
        g.placed = child->Position();
        g.yaw = child->Yaw();
        g.onMesh = Place(g.placed);
        if (!g.onMesh) ReportOffMesh(g.name, child->Position(), report);
        const auto* spawn = child->GetComponent<Vantor::EnemySpawnPoint>();
        g.settings = spawn && spawn->enemySettings ? spawn->enemySettings.get() : def.EnemySettings.get();
        if (g.settings) {
            Routine r = RoutineOf(GraphOf(spawn ? spawn->enemyAI : "", *g.settings));
            g.patrols = r.patrols;
            g.sweep = r.sweep;
        }
        guards.push_back(g);
    }
    return guards;
}

// How far off its facing a guard at `from` turned `yaw` sees `to`, in degrees.
float OffFacing(Vec3 from, float yaw, Vec3 to) {
    return std::abs(engine::DeltaAngle(yaw, engine::DirectionToYaw({to.x - from.x, 0, to.z - from.z})));
}

// No guard may see the Vantor where it appears, nor turn to it at once: a patrolling guard
// near the start may face any way within seconds, a standing one looks round by its sweep.
void CheckSight(const CheckedGuard& g, Vec3 start, const engine::NavBuildInput& walls, LevelReport& report) {
    const Vantor::EnemySettings& s = *g.settings;
    const float distance = Distance2D(g.placed, start);
    if (distance > s.VisionRange || WallBetween(walls, g.placed, start)) return;
    const float off = OffFacing(g.placed, g.yaw, start);
    if (off < s.VisionAngle)
        report.Finding(g.name + " sees the Vantor's start: " + Number(distance) + " away, " + Number(off) +
                       " degrees off its facing");
    else if (g.patrols)
        report.Finding(g.name + " patrols " + Number(distance) +
                       " from the Vantor's start with nothing between: it sees the start on its first turn");
    else if (off < s.VisionAngle + g.sweep)
        report.Finding(g.name + " sees the Vantor's start on its first look round: " + Number(distance) +
                       " away, " + Number(off) + " degrees off its facing, within its sweep of " +
                       Number(g.sweep) + " and view of " + Number(s.VisionAngle) + " degrees");
}

void CheckGuards(const CheckedLevel& level, LevelReport& report) {
    for (const CheckedGuard& g : level.guards) {
        if (!g.settings) continue;
        CheckSight(g, level.start, level.input, report);
        const Vec3 forward = engine::YawToDirection(g.yaw);
        if (!g.patrols) {
            const float t = WallHit(level.input, g.placed, g.placed + forward * kFacingWall);
            if (t < 1.0f)
                report.Finding(g.name + " stands facing a wall " + Number(t * kFacingWall) +
                               " ahead: turn it to watch the room");
        }
        if (g.settings->HasFrontShield) {
            Vec3 back = g.placed - forward * kBehind, hit;
            if (!Nav().NearestPoint(back, 0.3f, hit) || WallBetween(level.input, g.placed, back))
                report.Finding(g.name + " has a front shield and no room behind it: it cannot be taken down");
        }
    }
}

// Two guards or hostages put on one place stand inside each other.
void CheckSamePlace(const CheckedLevel& level, LevelReport& report) {
    std::vector<std::pair<std::string, Vec3>> all;
    for (const CheckedGuard& g : level.guards) all.push_back({g.name, g.placed});
    for (const CheckedSpot& h : level.hostages) all.push_back({h.name, h.placed});
    for (size_t i = 0; i < all.size(); ++i)
        for (size_t k = i + 1; k < all.size(); ++k)
            if (const float d = Distance2D(all[i].second, all[k].second); d < kSamePlace)
                report.Finding(all[i].first + " and " + all[k].first + " are put on one place (" + Number(d) +
                               " apart)");
}

// Hostage spots count only in the levels the hostage rule picks.
void CheckHostageRule(const CheckedLevel& level, const Vantor::LevelSettings& rules, LevelReport& report) {
    const std::string rule = "HostagesEachLevels " + std::to_string(rules.HostagesEachLevels);
    if (level.getsHostages && level.hostages.empty())
        report.Finding("the hostage rule (" + rule + ") gives this level hostages but it has no \"Hostage\" spots");
    if (!level.getsHostages && !level.hostages.empty())
        report.Finding("has " + std::to_string(level.hostages.size()) + " hostage spots but the hostage rule (" +
                       rule + ") gives this level no hostages: they stay empty");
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
void CheckReach(const CheckedLevel& level, LevelReport& report) {
    auto reach = [&](const std::string& name, Vec3 p, bool onMesh) {
        if (onMesh && !Joined(level.start, p))
            report.Finding(name + " at " + Point(p) + " cannot be reached from the Vantor's start");
    };
    for (const CheckedGuard& g : level.guards) reach(g.name, g.placed, g.onMesh);
    for (const CheckedSpot& h : level.hostages) reach(h.name, h.placed, h.onMesh);
    int cut = 0;
    Vec3 first;
    for (const engine::NavBox& f : level.input.Floors) {
        const float r = std::hypot(f.HalfExtents.x, f.HalfExtents.z);
        for (float x = std::floor(f.Center.x - r); x <= f.Center.x + r; x += 1.0f)
            for (float z = std::floor(f.Center.z - r); z <= f.Center.z + r; z += 1.0f) {
                Vec3 p{x, 0, z}, hit;
                if (std::hypot(x, z) > kKeyRange || !Nav().NearestPoint(p, 0.05f, hit)) continue;
                if (!Joined(level.start, hit) && cut++ == 0) first = hit;
            }
    }
    if (cut > 0)
        report.Finding("the key may land at " + Point(first) + ", which the Vantor cannot reach (" +
                       std::to_string(cut) + " such floor points)");
}

bool ByRule(int index, int every, int from = 0) { return every > 0 && index >= from && (index + 1) % every == 0; }

// "ok, 7 guards (2 shielded, 1 sentry), hostages yes (2 spots), key no, level 6 on screen, ..."
std::string OkLine(const CheckedLevel& level, int polygons) {
    int shielded = 0, sentries = 0;
    for (const CheckedGuard& g : level.guards) {
        shielded += g.settings && g.settings->HasFrontShield;
        sentries += !g.patrols;
    }
    const size_t spots = level.hostages.size();
    return "ok, " + std::to_string(level.guards.size()) + " guards (" + std::to_string(shielded) + " shielded, " +
           std::to_string(sentries) + (sentries == 1 ? " sentry" : " sentries") + "), hostages " +
           (level.getsHostages ? "yes" : "no") + " (" + std::to_string(spots) + (spots == 1 ? " spot" : " spots") +
           "), key " + (level.getsKey ? "yes" : "no") + ", level " + std::to_string(level.index + 1) +
           " on screen, " + std::to_string(polygons) + " mesh polygons";
}

// Loads the map into a world as the game does; every refused part is a finding.
void LoadMap(engine::World& world, const std::string& path, LevelReport& report) {
    std::vector<std::string> errors;
    int sink = engine::Log::AddSink([&](const engine::LogEntry& e) {
        if (e.severity == engine::Severity::Error) errors.push_back(e.text);
    });
    world.RegisterScene(path, [&](engine::Scene& scene) {
        std::vector<engine::AssetError> problems;
        engine::scene_source::BuildNotingAll(path, scene, problems);
        for (const auto& p : problems) errors.push_back(p.what());
    });
    world.LoadScene(path);
    world.CompleteSceneLoads();
    engine::Log::RemoveSink(sink);
    for (const std::string& e : errors) report.Finding(e);
}

int CheckLevel(int index, const Vantor::LevelSettings& rules, const Options& options, std::ostream& out) {
    const Vantor::LevelDefinition& def = rules.GetLevelDefinition(index);
    const std::string path = "Levels/" + std::to_string(index);
    LevelReport report(path, out);
    engine::World world;
    LoadMap(world, path, report);

    auto* level = world.FindComponent<Vantor::Level>();
    if (!level) {
        if (report.Findings() == 0) report.Finding("no node carries a Level component");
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
    CheckedLevel checked;
    checked.index = index;
    checked.start = kVantorStart;
    if (!Place(checked.start)) {
        ReportOffMesh("the Vantor's start", kVantorStart, report);
        return report.Findings();
    }
    checked.input = Vantor::Level::NavInput(root);
    checked.getsHostages = ByRule(index, rules.HostagesEachLevels);
    checked.getsKey = ByRule(index, rules.KeyEachLevels, rules.KeyMinLevel);
    checked.guards = PlaceGuards(root, def, report);
    checked.hostages = PlaceHostageSpots(root, report);
    CheckGuards(checked, report);
    CheckSamePlace(checked, report);
    CheckHostageRule(checked, rules, report);
    CheckReach(checked, report);
    CheckNarrowGaps(root, Nav().Mesh()->Params().AgentRadius, report);
    if (!options.previewDir.empty()) {
        const std::filesystem::path png = options.previewDir / (std::to_string(index) + ".png");
        if (!DrawPreview(checked, root, png)) report.Finding("the preview " + png.string() + " could not be written");
    }
    if (report.Findings() == 0) out << path << ": " << OkLine(checked, Nav().Mesh()->PolygonCount()) << "\n";
    return report.Findings();
}

}  // namespace

int CheckLevels(const std::filesystem::path& assets, std::ostream& out, const Options& options) {
    engine::AssetDatabase database(assets);
    engine::AssetDatabase::SetCurrent(&database);
    Vantor::GameSettings::Reset();
    Vantor::RegisterAllComponents();
    const Vantor::GameSettings* settings = Vantor::GameSettings::Instance();
    if (!settings) throw engine::AssetError(database.FileFor("Settings/GameSettings").string(), "type",
                                            "must be \"GameSettings\"");
    int findings = 0;
    for (int i = 0; i < settings->Levels.GetLevelsCount(); ++i) findings += CheckLevel(i, settings->Levels, options, out);
    Vantor::GameSettings::Reset();
    engine::AssetDatabase::SetCurrent(nullptr);
    return findings;
}

}  // namespace levelcheck
