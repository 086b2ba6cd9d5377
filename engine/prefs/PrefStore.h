#pragma once
#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

// The key-value preference store: integers and strings kept in one JSON file.
// The file is read once at construction and written whole by Flush, which replaces it
// atomically, so a crash mid-save leaves the previous save intact.
// Each save keeps the file it replaces as "<file>.prev", so one damaged file never costs more
// than the last save: a damaged file is moved aside (never overwritten) and the previous copy
// is loaded in its place; only when that is missing or damaged too does the store start empty.
class PrefStore {
public:
    static constexpr const char* kFileName = "prefs.json";
    static constexpr const char* kPreviousSuffix = ".prev";
    // A store holds a few kilobytes; a file past this is damage and is not read into memory.
    static constexpr std::uintmax_t kMaxFileBytes = 4u << 20;

    // Says what is wrong with a whole parsed file whose entries its owner could never have
    // written (a number where it writes text, a count below zero), or nothing when it is fine.
    using ContentCheck = std::function<std::string(const nlohmann::json& document)>;

    // A file that parses but fails `check` gives way to the previous copy when that one passes;
    // with no such copy it is kept and read as it is, its owner defaulting what it cannot use.
    explicit PrefStore(std::filesystem::path file, ContentCheck check = {});
    virtual ~PrefStore() = default;
    PrefStore(const PrefStore&) = delete;
    PrefStore& operator=(const PrefStore&) = delete;

    bool HasKey(const std::string& key) const;
    bool HoldsInt(const std::string& key) const;
    // A key that holds the other type reads as the default, as on the platform stores.
    int GetInt(const std::string& key, int def = 0) const;
    void SetInt(const std::string& key, int value);
    std::string GetString(const std::string& key, std::string def = "") const;
    void SetString(const std::string& key, std::string value);
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // Writes every key to disk. Returns false (and logs an error) when the file could not be
    // replaced; the in-memory values are kept either way, and the next Flush tries again.
    bool Flush();
    // Heard after each change the store made on disk: a flush that reached it, a damaged file
    // moved aside. The browser build copies the data folder into the page's lasting storage
    // then, so a change is kept as soon as it is made.
    static std::function<void()> written;

    // Why the last save failed, in a few words for the player ("disk full"); empty once a save
    // has succeeded (or none failed yet).
    const std::string& SaveProblem() const { return saveProblem; }
    // How many saves have failed since the store was made.
    int FailedSaves() const { return failedSaves; }
    // Called with the reason when a save fails after one that did not (or after start-up): a run
    // of failed saves is told once, and a good save ends the run.
    using SaveFailed = std::function<void(const std::string& reason)>;
    void OnSaveFailed(SaveFailed handler) { onSaveFailed = std::move(handler); }
    // An errno in a few words for the player.
    static std::string ShortReason(int err);

    std::vector<std::string> Keys() const;
    // Every key with its value: ints as JSON numbers, strings as JSON strings.
    nlohmann::json Snapshot() const;
    const std::filesystem::path& File() const { return file; }
    std::filesystem::path PreviousFile() const;

    // The first free name "<file>.corrupt-<UTC yyyymmddThhmmssZ>[-n]" for a damaged file.
    static std::filesystem::path FreeCorruptName(const std::filesystem::path& file,
                                                 std::chrono::system_clock::time_point when);

protected:
    // Called once the new content is durable in its temporary ("<file>.tmp-<pid>-<n>") and before
    // it replaces the file. Returning false abandons the flush right there, leaving the temporary
    // behind as a crash would; tests use it to prove the old file survives.
    virtual bool BeforeReplace(const std::filesystem::path& tmp);
    // One write(2) of a save's bytes; tests stand a full disk in for it.
    virtual ssize_t WriteSome(int fd, const char* data, size_t size);

private:
    using Value = std::variant<int, std::string>;

    void load();
    // Reads one candidate file into `values`; on failure says why and leaves `values` empty.
    bool readFile(const std::filesystem::path& from, std::string& problem);
    bool parse(const std::filesystem::path& from, const std::string& text, std::string& problem);
    // Whether `from` parses and passes the content check; `values` then holds it.
    bool readChecked(const std::filesystem::path& from, std::string& problem);
    void takeMember(const std::filesystem::path& from, const std::string& key, const nlohmann::json& value);
    // Moves a damaged file out of the way; false when it had to stay where it is.
    bool moveAside(const std::filesystem::path& damaged, std::string& where);
    void loadPrevious(const std::string& currentProblem, const std::string& where);
    // The previous copy written back as the current file, so a game that ends before its next save
    // still finds the profile it played with.
    void restorePrevious();
    void keepPrevious();
    // Both return 0 or the errno of the step that failed.
    int writeTemp(const std::filesystem::path& tmp, const std::string& text);
    int replaceFile(const std::filesystem::path& tmp);
    bool failed(const std::string& reason);
    static std::filesystem::path tempPath(const std::filesystem::path& of);
    std::filesystem::path directory() const;

    std::filesystem::path file;
    ContentCheck check;
    std::map<std::string, Value> values;
    nlohmann::json lastDocument;  // the file readFile parsed last, for the content check
    // Set when a damaged file could not be moved aside: saving would destroy it.
    bool damagedFileInPlace = false;
    // The file on disk is one this store read or wrote whole, so it may become the previous copy.
    bool fileIsGood = false;
    std::string saveProblem;
    int failedSaves = 0;
    SaveFailed onSaveFailed;
};

}  // namespace engine
