#include "engine/prefs/PrefStore.h"

#include "engine/core/Text.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"

namespace engine {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

std::string quoted(const fs::path& p) {
    std::string out(1, '"');
    out += p.string();
    out += '"';
    return out;
}

std::string errnoText() { return std::strerror(errno); }

// What a JSON value is, for messages about content the store cannot hold.
std::string kindOf(const json& v) {
    switch (v.type()) {
        case json::value_t::null: return "null";
        case json::value_t::object: return "an object";
        case json::value_t::array: return "an array";
        case json::value_t::boolean: return "a boolean";
        case json::value_t::string: return "a string";
        case json::value_t::number_float: return "a non-integer number";
        case json::value_t::number_integer:
        case json::value_t::number_unsigned: return "a number";
        default: return "an unsupported value";
    }
}

// The parser's message without its "[json.exception.parse_error.101] " tag. It quotes the bytes
// it stopped at; raw bytes outside printable ASCII are spelled out so the log stays valid text.
std::string parserMessage(const json::exception& e) {
    std::string text = e.what();
    auto close = text.find("] ");
    if (close != std::string::npos) text.erase(0, close + 2);
    return PrintableText(text);
}

bool fitsInt(const json& v) {
    if (v.is_number_unsigned()) return v.get<std::uint64_t>() <= static_cast<std::uint64_t>(INT_MAX);
    auto n = v.get<std::int64_t>();
    return n >= INT_MIN && n <= INT_MAX;
}

}  // namespace

std::function<void()> PrefStore::written;

PrefStore::PrefStore(fs::path file, ContentCheck check) : file(std::move(file)), check(std::move(check)) { load(); }

bool PrefStore::HasKey(const std::string& key) const { return values.count(key) > 0; }

bool PrefStore::HoldsInt(const std::string& key) const {
    auto it = values.find(key);
    return it != values.end() && std::holds_alternative<int>(it->second);
}

int PrefStore::GetInt(const std::string& key, int def) const {
    auto it = values.find(key);
    if (it == values.end() || !std::holds_alternative<int>(it->second)) return def;
    return std::get<int>(it->second);
}

void PrefStore::SetInt(const std::string& key, int value) { values[key] = value; }

std::string PrefStore::GetString(const std::string& key, std::string def) const {
    auto it = values.find(key);
    if (it == values.end() || !std::holds_alternative<std::string>(it->second)) return def;
    return std::get<std::string>(it->second);
}

void PrefStore::SetString(const std::string& key, std::string value) { values[key] = std::move(value); }

void PrefStore::DeleteKey(const std::string& key) { values.erase(key); }

void PrefStore::DeleteAll() { values.clear(); }

std::vector<std::string> PrefStore::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(values.size());
    for (auto& [key, value] : values) keys.push_back(key);
    return keys;
}

json PrefStore::Snapshot() const {
    json out = json::object();
    for (auto& entry : values) std::visit([&](const auto& v) { out[entry.first] = v; }, entry.second);
    return out;
}

fs::path PrefStore::FreeCorruptName(const fs::path& file, std::chrono::system_clock::time_point when) {
    std::time_t t = std::chrono::system_clock::to_time_t(when);
    std::tm utc{};
    gmtime_r(&t, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
    const std::string base = file.string() + ".corrupt-" + stamp;
    fs::path candidate = base;
    std::error_code ec;
    for (int n = 1; fs::exists(fs::symlink_status(candidate, ec)); ++n) candidate = base + "-" + std::to_string(n);
    return candidate;
}

bool PrefStore::BeforeReplace(const fs::path&) { return true; }

fs::path PrefStore::tempPath() const { return fs::path(file.string() + ".tmp"); }

fs::path PrefStore::directory() const {
    fs::path dir = file.parent_path();
    return dir.empty() ? fs::path(".") : dir;
}

// ---- loading ----

fs::path PrefStore::PreviousFile() const { return fs::path(file.string() + kPreviousSuffix); }

namespace {

// A temporary is only ever a save that did not finish; the real files still hold the last one.
void removeLeftover(const fs::path& tmp) {
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(tmp, ec))) return;
    if (fs::remove(tmp, ec))
        Log::Warning("Prefs: removed unfinished save " + quoted(tmp));
    else
        Log::Warning("Prefs: cannot remove unfinished save " + quoted(tmp) + ": " + ec.message());
}

}  // namespace

void PrefStore::load() {
    removeLeftover(tempPath());
    removeLeftover(fs::path(PreviousFile().string() + ".tmp"));
    std::error_code ec;
    if (fs::symlink_status(file, ec).type() == fs::file_type::not_found) return;
    std::string problem;
    if (readFile(file, problem)) {
        fileIsGood = true;
        const std::string odd = check ? check(lastDocument) : "";
        lastDocument = nullptr;
        if (odd.empty()) return;
        // Entries the owner never writes: the previous copy is better, when it is sound itself.
        auto current = std::move(values);
        std::string prevProblem, where;
        if (readChecked(PreviousFile(), prevProblem) && moveAside(file, where)) {
            fileIsGood = false;
            Log::Error("Prefs: " + quoted(file) + ": " + odd + "; moved aside to " + where +
                       ", loaded the previous copy " + quoted(PreviousFile()));
            return;
        }
        values = std::move(current);
        return;
    }
    std::string where;
    if (!moveAside(file, where)) {
        damagedFileInPlace = true;
        Log::Error("Prefs: " + quoted(file) + ": " + problem + "; could not move it aside (" + where +
                   "), so saving stays off to keep it");
        return;
    }
    loadPrevious(problem, where);
}

// Called with the damaged file already moved aside; one error line tells the whole story.
void PrefStore::loadPrevious(const std::string& currentProblem, const std::string& where) {
    const std::string head = "Prefs: " + quoted(file) + ": " + currentProblem + "; moved aside to " + where;
    const fs::path prev = PreviousFile();
    std::error_code ec;
    if (fs::symlink_status(prev, ec).type() == fs::file_type::not_found) {
        Log::Error(head + ", starting with no saved values");
        return;
    }
    std::string prevProblem;
    if (readFile(prev, prevProblem)) {
        // A previous copy that fails the content check still beats nothing: its owner defaults
        // the odd entries one by one.
        lastDocument = nullptr;
        Log::Error(head + ", loaded the previous copy " + quoted(prev));
        return;
    }
    std::string prevWhere;
    // A damaged previous copy that cannot move is left alone: the next save only ever replaces it
    // with a good one, and then only once a good current file exists.
    if (!moveAside(prev, prevWhere)) prevWhere = "nowhere (" + prevWhere + ")";
    Log::Error(head + "; the previous copy " + quoted(prev) + " is damaged too (" + prevProblem + "), moved aside to " +
               prevWhere + ", starting with no saved values");
}

bool PrefStore::readFile(const fs::path& from, std::string& problem) {
    values.clear();
    std::error_code ec;
    auto status = fs::status(from, ec);
    if (status.type() != fs::file_type::regular) {
        problem = "not a regular file";
        return false;
    }
    if (std::uintmax_t size = fs::file_size(from, ec); !ec && size > kMaxFileBytes) {
        problem = "is " + std::to_string(size) + " bytes, far more than a store holds";
        return false;
    }
    std::ifstream in(from, std::ios::binary);
    if (!in.is_open()) {
        problem = "cannot be read: " + errnoText();
        return false;
    }
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) {
        problem = "cannot be read: " + errnoText();
        return false;
    }
    if (parse(from, text, problem)) return true;
    values.clear();
    return false;
}

bool PrefStore::readChecked(const fs::path& from, std::string& problem) {
    std::error_code ec;
    if (fs::symlink_status(from, ec).type() == fs::file_type::not_found) {
        problem = "missing";
        return false;
    }
    bool ok = readFile(from, problem);
    if (ok && check) problem = check(lastDocument);
    lastDocument = nullptr;
    if (ok && problem.empty()) return true;
    values.clear();
    return false;
}

bool PrefStore::parse(const fs::path& from, const std::string& text, std::string& problem) {
    json doc;
    try {
        doc = json::parse(text);
    } catch (const json::exception& e) {  // also a number too large for a double
        problem = parserMessage(e);
        return false;
    }
    if (!doc.is_object()) {
        problem = "holds " + kindOf(doc) + " where an object of keys was expected";
        return false;
    }
    for (auto& [key, value] : doc.items()) takeMember(from, key, value);
    if (check) lastDocument = std::move(doc);
    return true;
}

void PrefStore::takeMember(const fs::path& from, const std::string& key, const json& value) {
    if (value.is_string()) {
        values[key] = value.get<std::string>();
    } else if (value.is_number_integer() && fitsInt(value)) {
        values[key] = value.get<int>();
    } else {
        const std::string kind = value.is_number_integer() ? "an integer out of range" : kindOf(value);
        Log::Error("Prefs: " + quoted(from) + ": key \"" + key + "\" holds " + kind +
                   "; only integers and strings are kept, key skipped");
    }
}

bool PrefStore::moveAside(const fs::path& damaged, std::string& where) {
    const fs::path target = FreeCorruptName(damaged, std::chrono::system_clock::now());
    std::error_code ec;
    fs::rename(damaged, target, ec);
    where = ec ? ec.message() : quoted(target);
    if (!ec && written) written();
    return !ec;
}

// ---- saving ----

bool PrefStore::Flush() {
    if (damagedFileInPlace) {
        Log::Error("Prefs: not saving " + quoted(file) + ": the damaged file there was not moved aside");
        return false;
    }
    std::error_code ec;
    fs::create_directories(directory(), ec);
    if (ec) {
        Log::Error("Prefs: could not save " + quoted(file) + ": cannot create its directory: " + ec.message());
        return false;
    }
    const std::string text = Snapshot().dump(2, ' ', false, json::error_handler_t::replace) + "\n";
    const fs::path tmp = tempPath();
    if (!writeTemp(tmp, text)) return false;
    if (!BeforeReplace(tmp)) return false;
    keepPrevious();
    if (!replaceFile(tmp)) return false;
    fileIsGood = true;
    if (written) written();
    return true;
}

// The file about to be replaced becomes the previous copy. A hard link makes that one atomic
// step with no copying; where links are not allowed the bytes are copied. Either way the copy
// is built under a temporary name, so a kill leaves the old previous copy or the new one.
void PrefStore::keepPrevious() {
    if (!fileIsGood) return;
    const fs::path prev = PreviousFile();
    const fs::path prevTmp = prev.string() + ".tmp";
    std::error_code ec;
    fs::remove(prevTmp, ec);
    bool ok = ::link(file.c_str(), prevTmp.c_str()) == 0;
    if (!ok) {
        std::ifstream in(file, std::ios::binary);
        std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        ok = !in.bad() && writeTemp(prevTmp, bytes);
    }
    if (ok && std::rename(prevTmp.c_str(), prev.c_str()) == 0) return;
    const std::string reason = errnoText();
    fs::remove(prevTmp, ec);
    Log::Warning("Prefs: could not keep the previous copy " + quoted(prev) + ": " + reason);
}

bool PrefStore::writeTemp(const fs::path& tmp, const std::string& text) {
    std::FILE* f = std::fopen(tmp.c_str(), "wb");
    const char* step = "open";
    bool ok = f != nullptr;
    if (ok && std::fwrite(text.data(), 1, text.size(), f) != text.size()) ok = false, step = "write";
    if (ok && std::fflush(f) != 0) ok = false, step = "write";
    if (ok && ::fsync(::fileno(f)) != 0) ok = false, step = "sync";
    std::string reason = ok ? "" : errnoText();
    if (f && std::fclose(f) != 0 && ok) ok = false, step = "close", reason = errnoText();
    if (ok) return true;
    std::error_code ec;
    fs::remove(tmp, ec);
    Log::Error("Prefs: could not save " + quoted(file) + ": " + step + " " + quoted(tmp) + " failed: " + reason);
    return false;
}

bool PrefStore::replaceFile(const fs::path& tmp) {
    if (std::rename(tmp.c_str(), file.c_str()) != 0) {
        std::string reason = errnoText();
        std::error_code ec;
        fs::remove(tmp, ec);
        Log::Error("Prefs: could not save " + quoted(file) + ": replacing it failed: " + reason);
        return false;
    }
    // The rename is durable only once the directory entry is.
    int dir = ::open(directory().c_str(), O_RDONLY | O_DIRECTORY);
    bool synced = dir >= 0 && ::fsync(dir) == 0;
    std::string reason = synced ? "" : errnoText();
    if (dir >= 0) ::close(dir);
    if (!synced) {
        Log::Error("Prefs: saved " + quoted(file) + " but syncing its directory failed: " + reason);
        return false;
    }
    return true;
}

}  // namespace engine
