#include "engine/prefs/PrefStore.h"

#include "engine/core/BoundedRead.h"
#include "engine/core/Text.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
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

// Has to run right after the failing call, before another one can overwrite errno.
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
    // Integers too large for int64 would turn negative if read as signed, so unsigned values are
    // compared as unsigned: 2^64 - 1 would otherwise read as -1 and pass.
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

// Built afresh from the values in memory, so entries skipped while loading are gone from the next
// save.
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
    // The first name has no number; when several copies are moved aside within one second, the
    // next ones end in -1, -2 and so on. symlink_status counts a dangling link as taken, which
    // following the link would miss.
    for (int n = 1; fs::exists(fs::symlink_status(candidate, ec)); ++n) candidate = base + "-" + std::to_string(n);
    return candidate;
}

// Flush asks this when the temporary is complete; false ends the save before Flush touches the
// current file or the previous copy.
bool PrefStore::BeforeReplace(const fs::path&) { return true; }

ssize_t PrefStore::WriteSome(int fd, const char* data, size_t size) { return ::write(fd, data, size); }

// Each save writes its own temporary, so nothing left at one name (a directory, a link, another
// process's unfinished save) can stand in the way of the next save.
fs::path PrefStore::tempPath(const fs::path& of) {
    static std::atomic<unsigned> counter{0};
    return fs::path(of.string() + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
}

fs::path PrefStore::directory() const {
    fs::path dir = file.parent_path();
    // A bare file name has an empty parent, which create_directories and open cannot use, so the
    // working directory stands in for it.
    return dir.empty() ? fs::path(".") : dir;
}

// ---- loading ----

fs::path PrefStore::PreviousFile() const { return fs::path(file.string() + kPreviousSuffix); }

namespace {

// A temporary is only ever a save that did not finish; the real files still hold the last one.
// Any kind of entry is taken away; one that cannot go (a full directory) is stepped around, as
// every save picks a fresh name.
void removeLeftovers(const fs::path& of) {
    const std::string prefix = of.filename().string() + ".tmp";
    const fs::path dir = of.parent_path().empty() ? fs::path(".") : of.parent_path();
    std::error_code ec;
    for (auto it = fs::directory_iterator(dir, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const fs::path tmp = it->path();
        if (tmp.filename().string().rfind(prefix, 0) != 0) continue;
        std::error_code removeEc;
        if (fs::remove(tmp, removeEc))
            Log::Warning("Prefs: removed unfinished save " + quoted(tmp));
        else
            Log::Warning("Prefs: cannot remove unfinished save " + quoted(tmp) + ": " + removeEc.message() +
                         "; saves go around it");
    }
}

}  // namespace

void PrefStore::load() {
    removeLeftovers(file);
    removeLeftovers(PreviousFile());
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
            restorePrevious();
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
        restorePrevious();
        return;
    }
    std::string prevWhere;
    // A damaged previous copy that cannot move is left alone: the next save only ever replaces it
    // with a good one, and then only once a good current file exists.
    if (!moveAside(prev, prevWhere)) prevWhere = "nowhere (" + prevWhere + ")";
    Log::Error(head + "; the previous copy " + quoted(prev) + " is damaged too (" + prevProblem + "), moved aside to " +
               prevWhere + ", starting with no saved values");
}

void PrefStore::restorePrevious() {
    const fs::path prev = PreviousFile();
    const std::string failure =
        "Prefs: could not put the previous copy " + quoted(prev) + " back as " + quoted(file) + ": ";
    BoundedRead read = ReadFileBounded(prev, kMaxFileBytes, "a store");
    if (!read.Ok()) return Log::Warning(failure + read.problem);
    const fs::path tmp = tempPath(file);
    int err = writeTemp(tmp, read.text);
    if (!err) err = replaceFile(tmp);
    if (err) {
        std::error_code ec;
        fs::remove(tmp, ec);
        return Log::Warning(failure + std::strerror(err));
    }
    fileIsGood = true;
    if (written) written();
}

bool PrefStore::readFile(const fs::path& from, std::string& problem) {
    values.clear();
    BoundedRead read = ReadFileBounded(from, kMaxFileBytes, "a store");
    if (!read.Ok()) {
        problem = read.problem;
        return false;
    }
    if (parse(from, read.text, problem)) return true;
    values.clear();
    return false;
}

// Stricter than readFile: content the check objects to also counts as failure. problem must be
// empty on entry, since success is judged by its staying empty.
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
    // The text has been parsed as a whole before the first member is taken, so a syntax error late
    // in the file adds no values.
    for (auto& [key, value] : doc.items()) takeMember(from, key, value);
    if (check) lastDocument = std::move(doc);
    return true;
}

// One unusable entry costs only itself. 3000000000 is above INT_MAX (2147483647) and is skipped as
// out of range; 3.0 counts as a float and is skipped as well.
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
        return failed("the damaged save is in the way");
    }
    std::error_code ec;
    fs::create_directories(directory(), ec);
    if (ec) {
        Log::Error("Prefs: could not save " + quoted(file) + ": cannot create its directory: " + ec.message());
        return failed(ShortReason(ec.value()));
    }
    const std::string text = Snapshot().dump(2, ' ', false, json::error_handler_t::replace) + "\n";
    const fs::path tmp = tempPath(file);
    if (int err = writeTemp(tmp, text)) return failed(ShortReason(err));
    if (!BeforeReplace(tmp)) return false;
    keepPrevious();
    if (int err = replaceFile(tmp)) return failed(ShortReason(err));
    fileIsGood = true;
    saveProblem.clear();
    if (written) written();
    return true;
}

bool PrefStore::failed(const std::string& reason) {
    // Told once per run of failures: the next failures only keep the reason current.
    const bool first = saveProblem.empty();
    saveProblem = reason;
    ++failedSaves;
    if (first && onSaveFailed) onSaveFailed(reason);
    return false;
}

std::string PrefStore::ShortReason(int err) {
    switch (err) {
        case ENOSPC:
        case EDQUOT: return "disk full";
        case EROFS: return "storage is read-only";
        case EACCES:
        case EPERM: return "no permission to write";
        case 0: return "unknown error";
        default: {
            std::string text = std::strerror(err);
            if (!text.empty()) text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
            return text;
        }
    }
}

// The file about to be replaced becomes the previous copy. A hard link makes that one atomic
// step with no copying; where links are not allowed the bytes are copied. Either way the copy
// is built under a temporary name, so a kill leaves the old previous copy or the new one.
void PrefStore::keepPrevious() {
    if (!fileIsGood) return;
    const fs::path prev = PreviousFile();
    const fs::path prevTmp = tempPath(prev);
    bool ok = ::link(file.c_str(), prevTmp.c_str()) == 0;
    if (!ok) {
        BoundedRead read = ReadFileBounded(file, kMaxFileBytes, "a store");
        ok = read.Ok() && writeTemp(prevTmp, read.text) == 0;
    }
    if (ok && std::rename(prevTmp.c_str(), prev.c_str()) == 0) return;
    const std::string reason = errnoText();
    std::error_code ec;
    fs::remove(prevTmp, ec);
    Log::Warning("Prefs: could not keep the previous copy " + quoted(prev) + ": " + reason);
}

// Returns 0, or the errno of the step that failed. The temporary is new (O_EXCL) and never a
// link, so nothing planted at its name is written through.
int PrefStore::writeTemp(const fs::path& tmp, const std::string& text) {
    const char* step = "open";
    int err = 0;
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) err = errno;
    for (size_t done = 0; !err && done < text.size();) {
        ssize_t n = WriteSome(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) err = n < 0 ? errno : ENOSPC, step = "write";
        else done += static_cast<size_t>(n);
    }
    if (!err && ::fsync(fd) != 0) err = errno, step = "sync";
    if (fd >= 0 && ::close(fd) != 0 && !err) err = errno, step = "close";
    if (!err) return 0;
    std::error_code ec;
    if (fd >= 0) fs::remove(tmp, ec);
    Log::Error("Prefs: could not save " + quoted(file) + ": " + step + " " + quoted(tmp) + " failed: " +
               std::strerror(err));
    return err;
}

int PrefStore::replaceFile(const fs::path& tmp) {
    if (std::rename(tmp.c_str(), file.c_str()) != 0) {
        const int err = errno;
        std::error_code ec;
        fs::remove(tmp, ec);
        Log::Error("Prefs: could not save " + quoted(file) + ": replacing it failed: " + std::strerror(err));
        return err;
    }
    // The rename is durable only once the directory entry is.
    int dir = ::open(directory().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const int err = dir >= 0 && ::fsync(dir) == 0 ? 0 : errno;
    if (dir >= 0) ::close(dir);
    if (err) {
        Log::Error("Prefs: saved " + quoted(file) + " but syncing its directory failed: " + std::strerror(err));
        return err;
    }
    return 0;
}

}  // namespace engine
