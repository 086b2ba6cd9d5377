#pragma once
// Helpers for the flow tests: a private directory per test, asset copies to break or tune, and
// the whole game run in-process the way the headless runner steps it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "game/compose/GameApp.h"

namespace flowtest {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

inline fs::path RealAssets() { return fs::path(VANTOR_SOURCE_DIR) / "assets"; }

inline std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

inline void WriteText(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

inline Json ReadJson(const fs::path& file) { return Json::parse(ReadText(file)); }
inline void WriteJson(const fs::path& file, const Json& j) { WriteText(file, j.dump(1)); }
inline void PatchJson(const fs::path& file, const std::function<void(Json&)>& edit) {
    Json j = ReadJson(file);
    edit(j);
    WriteJson(file, j);
}

// How many levels the shipped list holds.
inline int ShippedLevelCount() {
    return static_cast<int>(ReadJson(RealAssets() / "Settings/GameSettings.json")["Levels"]["Levels"].size());
}

// A layer of a Tiled level map by name, looked for through its group layers.
inline Json* FindMapLayer(Json& layers, const std::string& name) {
    for (auto& layer : layers) {
        if (layer["name"] == name) return &layer;
        if (layer.contains("layers"))
            if (Json* found = FindMapLayer(layer["layers"], name)) return found;
    }
    return nullptr;
}
inline Json& MapLayer(Json& map, const std::string& name) {
    Json* layer = FindMapLayer(map["layers"], name);
    if (!layer) throw std::runtime_error("the map has no layer " + name);
    return *layer;
}
// A level map's object by layer and object name.
inline Json& MapObject(Json& map, const std::string& layer, const std::string& name) {
    for (auto& o : MapLayer(map, layer)["objects"])
        if (o["name"] == name) return o;
    throw std::runtime_error("no object " + layer + "/" + name);
}
// Puts a map object at a world point (x, z): one tile is one unit, the map's centre the origin.
inline void PlaceMapObject(const Json& map, Json& object, float x, float z) {
    const float tw = map["tilewidth"].get<float>(), th = map["tileheight"].get<float>();
    const float w = object.value("width", 0.0f), h = object.value("height", 0.0f);
    object["x"] = (x + map["width"].get<float>() / 2) * tw - w / 2;
    object["y"] = (map["height"].get<float>() / 2 - z) * th - h / 2;
}

// A directory named after the running test, empty at the start and removed at the end.
class TempDir {
public:
    TempDir() {
        auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = info ? std::string(info->test_suite_name()) + "_" + info->name() : "suite";
        for (char& c : name)
            if (c == '/') c = '_';
        path = fs::temp_directory_path() / ("vantor_flow_" + std::to_string(::getpid())) / name;
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path, ec);
        fs::remove(path.parent_path(), ec);  // only goes once empty
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const fs::path& Path() const { return path; }
    fs::path operator/(const std::string& part) const { return path / part; }

private:
    fs::path path;
};

// Copies the shipped assets so a test can change them.
inline fs::path CopyAssets(const fs::path& to) {
    fs::create_directories(to);
    fs::copy(RealAssets(), to, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    return to;
}

// The prefs file a run reads, written before the run.
inline void WritePrefs(const fs::path& dataDir, const Json& values) { WriteJson(dataDir / "prefs.json", values); }

// The game in-process: a world, the game inside it, frames at a fixed step. Button presses go
// through Button::Tap between frames, as the runner's "press" does.
class GameDriver {
public:
    static constexpr float kDt = 1.0f / 60.0f;

    GameDriver(const fs::path& assets, const fs::path& dataDir, uint64_t seed = 1,
               sdk::VideoOutcome ads = sdk::VideoOutcome::Finish) {
        engine::Log::Clear();
        engine::Random::Seed(seed);
        world = std::make_unique<engine::World>();
        app = std::make_unique<Vantor::GameApp>(Vantor::GameConfig{assets, dataDir, ads});
        // As the runner does: a video pauses the app while it covers the screen.
        app->Ads().coverChanged = [this](bool on) {
            covered = on;
            app->SetPaused(on);
        };
        app->Start();
    }
    ~GameDriver() {
        app.reset();
        world.reset();
    }

    // One frame of the app: the ad network's clock, then the world unless a video covers it.
    void Frame() {
        app->Ads().Advance(kDt);
        if (!covered) world->Step(kDt);
        clock += kDt;
        ++frames;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    void Seconds(double s) {
        double end = clock + s;
        while (clock + 1e-9 < end) Frame();
    }
    // Steps until the condition holds after a frame; false when it never did within the time.
    bool RunUntil(const std::function<bool()>& condition, double maxSeconds) {
        double end = clock + maxSeconds;
        while (clock + 1e-9 < end) {
            Frame();
            if (condition()) return true;
        }
        return false;
    }

    engine::Button* FindButton(const std::string& name) const {
        for (auto* b : world->FindComponents<engine::Button>(true))
            if (b->node().name == name) return b;
        return nullptr;
    }
    bool CanPress(const std::string& name) const {
        engine::Button* b = FindButton(name);
        return b && b->CanBePressed();
    }
    bool Press(const std::string& name) {
        for (auto* b : world->FindComponents<engine::Button>())
            if (b->node().name == name && b->CanBePressed()) return b->Tap();
        return false;
    }

    std::vector<std::string> Scenes() const {
        std::vector<std::string> out;
        for (auto* s : world->LoadedScenes()) out.push_back(s->Name());
        return out;
    }
    bool Active(const std::string& nodeName) const {
        engine::Node* n = world->FindDeep(nodeName);
        return n && n->ActiveInHierarchy();
    }

    // Seconds of game time that have run; the next frame starts at this time.
    double Clock() const { return clock; }
    long FrameCount() const { return frames; }
    bool VideoCovers() const { return covered; }
    engine::World& World() { return *world; }
    Vantor::GameApp& App() { return *app; }

private:
    std::unique_ptr<engine::World> world;
    std::unique_ptr<Vantor::GameApp> app;
    bool covered = false;
    double clock = 0.0;
    long frames = 0;
};

inline int CountLog(const std::string& text) {
    int n = 0;
    for (auto& e : engine::Log::Entries())
        if (e.text == text) ++n;
    return n;
}

inline bool HasLogContaining(engine::Severity severity, const std::string& part) {
    for (auto& e : engine::Log::Entries())
        if (e.severity == severity && e.text.find(part) != std::string::npos) return true;
    return false;
}

}  // namespace flowtest
