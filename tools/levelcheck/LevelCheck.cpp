#include "tools/levelcheck/LevelCheck.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetError.h"
#include "engine/assets/NodeBuilder.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/nav/Navigation.h"
#include "game/compose/ComponentTypes.h"
#include "game/stage/Level.h"
#include "game/model/settings/GameSettings.h"

namespace levelcheck {

namespace {

using engine::Vec3;

// The level run moves a guard or hostage onto the mesh only from this close.
constexpr float kReach = 1.0f;
// Where the level run creates the Vantor.
const Vec3 kVantorStart{0, 0, -15};

std::string Point(Vec3 p) {
    char text[96];
    std::snprintf(text, sizeof text, "(%g, %g, %g)", p.x, p.y, p.z);
    return text;
}

// How far the nearest mesh point is, for the message; "more than 50" beyond that.
std::string MeshDistance(Vec3 p) {
    Vec3 hit;
    if (!engine::Navigation::Get().NearestPoint(p, 50.0f, hit)) return "more than 50";
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", std::sqrt((hit - p).SqrLength()));
    return text;
}

bool OnMesh(Vec3 p) {
    Vec3 hit;
    return engine::Navigation::Get().NearestPoint(p, kReach, hit);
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

void CheckSpots(const engine::Node& root, const char* group, LevelReport& report, int& count) {
    engine::Node* parent = root.Find(group);
    if (!parent) return;
    for (const auto& spot : parent->Children()) {
        ++count;
        Vec3 p = spot->Position();
        if (!OnMesh(p))
            report.Finding(std::string(group) + "/" + spot->name + " at " + Point(p) + " is " + MeshDistance(p) +
                           " from the mesh");
    }
}

int CheckLevel(int index, std::ostream& out) {
    const std::string path = "Levels/" + std::to_string(index);
    LevelReport report(path, out);
    std::vector<std::string> errors;
    int sink = engine::Log::AddSink([&](const engine::LogEntry& e) {
        if (e.severity == engine::Severity::Error) errors.push_back(e.text);
    });
    engine::World world;
    world.RegisterScene(path, [&](engine::Scene& scene) {
        try {
            engine::NodeBuilder::BuildScene(path, scene);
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
    if (!engine::Navigation::Get().HasMesh()) return report.Findings();
    if (!root.Find("Enemies")) report.Finding("no \"Enemies\": the level has no guards and never ends");
    if (!OnMesh(kVantorStart))
        report.Finding("the Vantor's start " + Point(kVantorStart) + " is " + MeshDistance(kVantorStart) +
                       " from the mesh");
    int guards = 0, hostages = 0;
    CheckSpots(root, "Enemies", report, guards);
    CheckSpots(root, "Hostage", report, hostages);
    if (report.Findings() == 0)
        out << path << ": ok, " << guards << " guards, " << hostages << " hostage spots\n";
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
    for (int i = 0; i < settings->Levels.GetLevelsCount(); ++i) findings += CheckLevel(i, out);
    Vantor::GameSettings::Reset();
    engine::AssetDatabase::SetCurrent(nullptr);
    return findings;
}

}  // namespace levelcheck
