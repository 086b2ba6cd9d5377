/*
 * Turns a text of one JSON object per line into a list of commands in time order. The file
 * overload checks the size, reads everything and hands the text to the string overload, which
 * splits it and gives each line to ParseLine. ParseLine throws messages without a position; the
 * loop around it adds file name and line number.
 */
#include "runner/InputScript.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/input/Keyboard.h"

namespace runner {

namespace {

using Kind = ScriptCommand::Kind;

struct Action {
    const char* key;
    Kind kind;
};
// The key in a line selects the kind. A new action needs a row here and, unless its value is a
// point, a case of its own in ParseLine.
constexpr Action kActions[] = {
    {"down", Kind::Down},     {"move", Kind::Move},        {"up", Kind::Up},
    {"tap", Kind::Tap},       {"tap_world", Kind::TapWorld}, {"tap_node", Kind::TapNode},
    {"hold_world", Kind::HoldWorld}, {"press", Kind::Press}, {"pause", Kind::Pause},
    {"key", Kind::Key},
};

engine::Vec2 ReadPoint(const nlohmann::json& v, const std::string& key) {
    // The checks run left to right, so the size is known to be 2 before the elements are touched:
    // [3, 4] passes, while [3] and [3, "4"] are refused.
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
        throw std::invalid_argument("\"" + key + "\" expects [x, y], two numbers");
    return {v[0].get<float>(), v[1].get<float>()};
}

ScriptCommand ParseLine(const std::string& text, int line) {
    nlohmann::json j;
    try {
        j = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception&) {
        // The library's exception is replaced by invalid_argument, the one type the caller catches
        // to add the line number.
        throw std::invalid_argument("not a JSON object");
    }
    if (!j.is_object()) throw std::invalid_argument("not a JSON object");
    // contains is asked first because operator[] on a non-const object would insert the missing
    // key.
    if (!j.contains("t") || !j["t"].is_number()) throw std::invalid_argument("\"t\" (seconds) is missing or not a number");
    ScriptCommand c;
    c.line = line;
    c.t = j["t"].get<double>();
    if (c.t < 0) throw std::invalid_argument("\"t\" must be at least 0");
    const Action* found = nullptr;
    // The whole table is searched even after a hit, so {"t":1,"tap":[1,2],"press":"A"} is refused
    // instead of one action silently winning. Keys outside the table, such as "for", do not count
    // as actions.
    for (auto& a : kActions) {
        if (!j.contains(a.key)) continue;
        if (found) throw std::invalid_argument(std::string("more than one action (\"") + found->key + "\" and \"" + a.key + "\")");
        found = &a;
    }
    if (!found) throw std::invalid_argument("no action (down, move, up, tap, tap_world, tap_node, hold_world, press, pause, key)");
    c.kind = found->kind;
    const auto& v = j[found->key];
    switch (c.kind) {
        case Kind::TapNode:
        case Kind::Press:
            if (!v.is_string()) throw std::invalid_argument(std::string("\"") + found->key + "\" expects a node name");
            c.target = v.get<std::string>();
            break;
        case Kind::Key:
            // KeyFromName answers Key::Other for a name it does not accept; the command keeps the
            // name as text, not the key.
            if (!v.is_string() || engine::KeyFromName(v.get<std::string>()) == engine::Key::Other)
                throw std::invalid_argument("\"key\" expects S, Escape or F11");
            c.target = v.get<std::string>();
            break;
        case Kind::Pause:
            if (!v.is_boolean()) throw std::invalid_argument("\"pause\" expects true or false");
            c.paused = v.get<bool>();
            break;
        case Kind::HoldWorld:
            c.point = ReadPoint(v, found->key);
            if (!j.contains("for") || !j["for"].is_number() || j["for"].get<double>() < 0)
                throw std::invalid_argument("\"hold_world\" needs \"for\", a time of at least 0");
            c.holdFor = j["for"].get<double>();
            break;
        // Down, Move, Up, Tap and TapWorld all carry just a point; whether it means pixels or
        // ground is told by the kind alone.
        default: c.point = ReadPoint(v, found->key); break;
    }
    return c;
}

}  // namespace

std::vector<ScriptCommand> ParseInputScript(const std::string& text, const std::string& fileName) {
    std::vector<ScriptCommand> out;
    std::istringstream in(text);
    std::string lineText;
    int line = 0;
    while (std::getline(in, lineText)) {
        // Blank lines are counted before they are skipped, so the numbers in messages match the
        // file.
        ++line;
        if (lineText.find_first_not_of(" \t\r") == std::string::npos) continue;
        try {
            ScriptCommand c = ParseLine(lineText, line);
            // Equal times are allowed and keep their order in the file: 1, 1, 2 passes, 1, 0.5
            // does not.
            if (!out.empty() && c.t < out.back().t) throw std::invalid_argument("lines must be sorted by \"t\"");
            out.push_back(c);
        } catch (const std::invalid_argument& e) {
            throw std::invalid_argument(fileName + ": line " + std::to_string(line) + ": " + e.what());
        }
    }
    return out;
}

std::vector<ScriptCommand> ParseInputScript(const std::filesystem::path& file) {
    // Scripts are read whole; a soak of hours is a few megabytes.
    constexpr std::uintmax_t maxBytes = 64u << 20;
    std::error_code ec;
    // A failed size query is not reported here; a missing file goes on to the open below and gets
    // its message there.
    if (std::uintmax_t size = std::filesystem::file_size(file, ec); !ec && size > maxBytes)
        throw std::invalid_argument(file.string() + ": is " + std::to_string(size) + " bytes, more than the 64 MB a script may hold");
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::invalid_argument(file.string() + ": cannot be read");
    std::stringstream ss;
    ss << in.rdbuf();
    return ParseInputScript(ss.str(), file.string());
}

}  // namespace runner
