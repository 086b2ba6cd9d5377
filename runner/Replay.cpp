/*
 * Writes a run to a file of JSON lines and reads it back. The header line holds what the run
 * starts from, frame lines follow in rising step order, and one end record closes the file.
 * ParseReplay goes line by line through helpers that check type and range and throw on the first
 * fault. ReplayRecorder gathers actions in a pending list, which the next Step, or End after the
 * last one, writes out. The action names stand on both sides and must change together.
 */
#include "runner/Replay.h"

#include <cmath>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/Text.h"

namespace runner {

using nlohmann::json;
using Kind = ReplayAction::Kind;

namespace {

// A damaged count could otherwise keep a replay running for days: about 19 days at 60 frames
// a second is far beyond any real session.
constexpr long kMaxSteps = 100'000'000;
constexpr double kMaxCoordinate = 1e6;

// The readers below throw this with only what is wrong; ParseReplay catches it and adds the file
// name and line number.
struct Problem : std::invalid_argument {
    using std::invalid_argument::invalid_argument;
};

double Number(const json& v, const std::string& what, double lo, double hi) {
    if (!v.is_number()) throw Problem(what + " must be a number");
    double d = v.get<double>();
    if (!std::isfinite(d) || d < lo || d > hi) throw Problem(what + " is out of range");
    return d;
}

long Whole(const json& v, const std::string& what, long lo, long hi) {
    if (!v.is_number_integer()) throw Problem(what + " must be a whole number");
    // An integer above the int64_t range would turn negative in the conversion below (2^64 - 1
    // would read as -1), so unsigned values are held against hi first. The cast needs hi to be at
    // least 0.
    if (v.is_number_unsigned() && v.get<uint64_t>() > static_cast<uint64_t>(hi)) throw Problem(what + " is out of range");
    int64_t i = v.get<int64_t>();
    if (i < lo || i > hi) throw Problem(what + " is out of range");
    return static_cast<long>(i);
}

float FrameTime(const json& v) {
    float dt = static_cast<float>(Number(v, "\"dt\"", 0.0, 1.0));
    // Number lets both ends of its range through, so 0 is refused here. The test runs on the
    // float: 1e-60 is above 0 as a double but becomes 0 when narrowed.
    if (!(dt > 0.0f)) throw Problem("\"dt\" must be above 0");
    return dt;
}

// Takes the whole action, name included, so three elements mean two numbers. The lower bound is
// the caller's: pointer positions may be negative, while a screen side must be at least 1.
engine::Vec2 Point(const json& a, const std::string& what, double lo) {
    if (a.size() != 3) throw Problem(what + " expects two numbers");
    return {static_cast<float>(Number(a[1], what, lo, kMaxCoordinate)),
            static_cast<float>(Number(a[2], what, lo, kMaxCoordinate))};
}

struct ActionName {
    const char* name;
    Kind kind;
};
constexpr ActionName kActionNames[] = {{"down", Kind::Down},   {"move", Kind::Move},   {"up", Kind::Up},
                                       {"press", Kind::Press}, {"pause", Kind::Pause}, {"screen", Kind::Screen},
                                       {"idle", Kind::Idle},   {"key", Kind::Key},     {"input_step", Kind::InputStep}};

// The length is checked for each kind, so a missing or an extra element is refused. Only the
// fields of that kind are filled in; the others keep their defaults.
ReplayAction ReadAction(const json& a) {
    if (!a.is_array() || a.empty() || !a[0].is_string()) throw Problem("an action must be [name, ...]");
    std::string name = a[0].get<std::string>();
    const ActionName* found = nullptr;
    for (auto& n : kActionNames)
        if (name == n.name) found = &n;
    if (!found) throw Problem("unknown action \"" + engine::PrintableText(name.substr(0, 40)) + "\"");
    ReplayAction r;
    r.kind = found->kind;
    switch (r.kind) {
        case Kind::Down:
        case Kind::Move:
        case Kind::Up: r.point = Point(a, "\"" + name + "\"", -kMaxCoordinate); break;
        case Kind::Screen:
            r.point = Point(a, "\"screen\"", 1.0);
            break;
        case Kind::Press:
            if (a.size() != 2 || !a[1].is_string() || a[1].get<std::string>().size() > 200)
                throw Problem("\"press\" expects a button name");
            r.name = a[1].get<std::string>();
            break;
        case Kind::Pause:
            if (a.size() != 2 || !a[1].is_boolean()) throw Problem("\"pause\" expects true or false");
            r.paused = a[1].get<bool>();
            break;
        case Kind::Idle:
        case Kind::InputStep:
            if (a.size() != 2) throw Problem("\"" + name + "\" expects a frame time");
            r.dt = FrameTime(a[1]);
            break;
        case Kind::Key:
            if (a.size() != 3 || !a[1].is_string() || a[1].get<std::string>().size() > 20 || !a[2].is_boolean())
                throw Problem("\"key\" expects a key name and true or false");
            r.name = a[1].get<std::string>();
            r.down = a[2].get<bool>();
            break;
    }
    return r;
}

std::vector<ReplayAction> ReadActions(const json& list, const char* key) {
    if (!list.is_array()) throw Problem(std::string("\"") + key + "\" must be a list of actions");
    std::vector<ReplayAction> out;
    for (const json& a : list) out.push_back(ReadAction(a));
    return out;
}

// The reverse of ReadAction, element for element. A float is widened to double here and narrows
// back to the same float when read, so frame times and positions survive the file unchanged.
json WriteAction(const ReplayAction& a) {
    switch (a.kind) {
        case Kind::Down: return json::array({"down", a.point.x, a.point.y});
        case Kind::Move: return json::array({"move", a.point.x, a.point.y});
        case Kind::Up: return json::array({"up", a.point.x, a.point.y});
        case Kind::Press: return json::array({"press", a.name});
        case Kind::Pause: return json::array({"pause", a.paused});
        case Kind::Screen: return json::array({"screen", a.point.x, a.point.y});
        case Kind::Idle: return json::array({"idle", a.dt});
        case Kind::InputStep: return json::array({"input_step", a.dt});
        case Kind::Key: return json::array({"key", a.name, a.down});
    }
    return json();
}

json WriteActions(const std::vector<ReplayAction>& list) {
    json out = json::array();
    for (auto& a : list) out.push_back(WriteAction(a));
    return out;
}

void ReadHeader(const json& h, Replay& r) {
    if (!h.is_object() || !h.contains("vantor_replay")) throw Problem("not a replay (no \"vantor_replay\" header)");
    if (Whole(h["vantor_replay"], "\"vantor_replay\"", 0, 1 << 20) != Replay::kVersion)
        throw Problem("made by another version of the game (format " + h["vantor_replay"].dump() + ", this one plays " +
                      std::to_string(Replay::kVersion) + ")");
    if (!h.contains("seed") || !h["seed"].is_number_unsigned()) throw Problem("\"seed\" must be a whole number of at least 0");
    r.seed = h["seed"].get<uint64_t>();
    if (!h.contains("dt")) throw Problem("\"dt\" is missing");
    r.dt = FrameTime(h["dt"]);
    if (!h.contains("assets") || !h["assets"].is_string()) throw Problem("\"assets\" must be a string");
    r.assets = h["assets"].get<std::string>();
    if (!h.contains("prefs") || !(h["prefs"].is_null() || h["prefs"].is_string()))
        throw Problem("\"prefs\" must be the profile's text or null");
    // Null leaves prefs unset, meaning the run found no profile file. An empty string is a
    // different case: a profile file with nothing in it.
    if (h["prefs"].is_string()) r.prefs = h["prefs"].get<std::string>();
    if (!h.contains("screen") || !h["screen"].is_array()) throw Problem("\"screen\" must be [width, height]");
    // Point expects a name in front, so [540, 960] becomes ["screen", 540, 960]; a list of another
    // length then fails its size check.
    json screen = json::array({"screen"});
    for (auto& v : h["screen"]) screen.push_back(v);
    r.screen = Point(screen, "\"screen\"", 1.0);
    if (h.contains("ads")) {
        if (!h["ads"].is_string()) throw Problem("\"ads\" must be finish, skip, fail or none");
        r.ads = h["ads"].get<std::string>();
        if (r.ads != "finish" && r.ads != "skip" && r.ads != "fail" && r.ads != "none")
            throw Problem("\"ads\" must be finish, skip, fail or none");
    }
}

}  // namespace

// Header, frames and end record must come in that order. Blank lines are skipped anywhere but
// still counted, so the line number in a message fits the file.
Replay ParseReplay(const std::string& text, const std::string& fileName) {
    Replay r;
    std::istringstream in(text);
    std::string lineText;
    int line = 0;
    bool header = false, end = false;
    // Starts below 0 so that the first frame may name step 0. Each later frame must name a higher
    // step, which rules out duplicates and lets a replay walk the list once.
    long lastStep = -1;
    while (std::getline(in, lineText)) {
        ++line;
        if (lineText.find_first_not_of(" \t\r") == std::string::npos) continue;
        try {
            if (end) throw Problem("more after the end record");
            json j = json::parse(lineText, nullptr, false);
            if (j.is_discarded() || !j.is_object()) throw Problem("not a JSON object");
            if (!header) {
                ReadHeader(j, r);
                header = true;
            } else if (j.contains("end")) {
                const json& e = j["end"];
                if (!e.is_object() || !e.contains("steps") || !e.contains("clock"))
                    throw Problem("\"end\" must hold \"steps\" and \"clock\"");
                // Steps count from 0, so the total must be above the last one listed: after a
                // frame for step 7 it is at least 8. With no frames, 0 passes.
                r.steps = Whole(e["steps"], "\"steps\"", lastStep + 1, kMaxSteps);
                r.clock = Number(e["clock"], "\"clock\"", 0.0, 1e12);
                if (e.contains("after")) r.after = ReadActions(e["after"], "after");
                end = true;
            } else {
                if (!j.contains("f")) throw Problem("a frame line needs \"f\", its step");
                ReplayFrame f;
                f.step = Whole(j["f"], "\"f\"", lastStep + 1, kMaxSteps - 1);
                f.dt = j.contains("dt") ? FrameTime(j["dt"]) : r.dt;
                if (j.contains("do")) f.actions = ReadActions(j["do"], "do");
                lastStep = f.step;
                r.frames.push_back(std::move(f));
            }
        } catch (const Problem& p) {
            throw std::invalid_argument(fileName + ": line " + std::to_string(line) + ": " + p.what());
        }
    }
    if (!header) throw std::invalid_argument(fileName + ": empty, not a replay");
    if (!end) throw std::invalid_argument(fileName + ": ends before its end record (the recording was cut short)");
    return r;
}

Replay LoadReplay(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::invalid_argument(file.string() + ": cannot be read");
    // An hour in the window is about 10 MB; anything near this is no recording of ours.
    std::error_code ec;
    // On failure file_size sets ec and returns the largest value, so the size is asked first and
    // ec then keeps that value from counting as too large.
    if (std::filesystem::file_size(file, ec) > (512ull << 20) && !ec)
        throw std::invalid_argument(file.string() + ": too large to be a replay");
    std::stringstream ss;
    ss << in.rdbuf();
    return ParseReplay(ss.str(), file.string());
}

std::optional<std::string> ReadProfileFile(const std::filesystem::path& dataDir) {
    std::ifstream in(dataDir / "prefs.json", std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

ReplayRecorder::ReplayRecorder(const std::filesystem::path& file, const Replay& header)
    : file(file), defaultDt(header.dt) {
    out.open(file, std::ios::trunc | std::ios::binary);
    if (!out) throw std::invalid_argument("--record: cannot write " + file.string());
    json h = {{"vantor_replay", Replay::kVersion}, {"seed", header.seed}, {"dt", header.dt},
              {"assets", header.assets}, {"prefs", header.prefs ? json(*header.prefs) : json(nullptr)},
              {"screen", json::array({header.screen.x, header.screen.y})}, {"ads", header.ads}};
    // Indent -1 keeps the record on one line, since the reader splits at line ends. The replace
    // handler puts U+FFFD for bytes that are not valid UTF-8, where dump would otherwise throw.
    out << h.dump(-1, ' ', false, json::error_handler_t::replace) << '\n';
    screen = header.screen;
    active = this;
}

ReplayRecorder::~ReplayRecorder() {
    if (active == this) active = nullptr;
}

// 'd' is down, 'm' is move, and any other letter counts as up.
void ReplayRecorder::Pointer(char kind, engine::Vec2 point) {
    Add({kind == 'd' ? Kind::Down : kind == 'm' ? Kind::Move : Kind::Up, point, {}, false});
}

void ReplayRecorder::Press(const std::string& button) { Add({Kind::Press, {}, button, false}); }

void ReplayRecorder::Pause(bool paused) { Add({Kind::Pause, {}, {}, paused}); }

void ReplayRecorder::Idle(float dt) { Add({Kind::Idle, {}, {}, false, dt}); }

void ReplayRecorder::KeyEvent(const std::string& name, bool down) { Add({Kind::Key, {}, name, false, 0, down}); }

void ReplayRecorder::InputStep(float dt) { Add({Kind::InputStep, {}, {}, false, dt}); }

// A size equal to the last one noted is dropped. The header's size counts as the first, so a run
// that stays at it records no screen action.
void ReplayRecorder::Screen(engine::Vec2 size) {
    if (screen && screen->x == size.x && screen->y == size.y) return;
    screen = size;
    Add({Kind::Screen, size, {}, false});
}

// Actions gathered since the last step belong before this one, so they are written under the
// current count, which rises only afterwards. At the default time, quiet steps 0 to 2 leave no
// line; a press before step 3 gives a line with "f" 3, and the count becomes 4.
void ReplayRecorder::Step(float dt) {
    if (!pending.empty() || dt != defaultDt) {
        json f = {{"f", steps}};
        if (dt != defaultDt) f["dt"] = dt;
        if (!pending.empty()) f["do"] = WriteActions(pending);
        out << f.dump(-1, ' ', false, json::error_handler_t::replace) << '\n';
        pending.clear();
    }
    ++steps;
}

// Only the first call writes; a later one just answers with the stream's state. Actions with no
// step after them go under "after". The flush comes before the answer so that a failed write of
// buffered data shows in it.
bool ReplayRecorder::End(double clock) {
    if (ended) return static_cast<bool>(out);
    ended = true;
    json e = {{"steps", steps}, {"clock", clock}};
    if (!pending.empty()) e["after"] = WriteActions(pending);
    out << json{{"end", e}}.dump(-1, ' ', false, json::error_handler_t::replace) << '\n';
    out.flush();
    if (active == this) active = nullptr;
    return static_cast<bool>(out);
}

}  // namespace runner
