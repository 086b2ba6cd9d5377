// killtest: kills the headless game with SIGKILL at random moments, most of them inside a save,
// restarts it on the same data directory and checks after every kill that the profile survived.
//
//   killtest --game PATH/vantor --assets DIR --work DIR [--kills N] [--seed S]
//
// After each kill: the profile parses and has the shapes the game stores; its progress (prestige,
// level) is at least that of the last save seen to finish; no damaged file was moved aside (a
// kill must never damage anything); outboxes hold whole JSON lines; the run printed nothing to
// stderr (a sanitizer report, a bad asset). The restart is the next round; a final clean run
// must load the profile and exit 0. Exit status 0 when every check held, 1 otherwise.
#include <signal.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <poll.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/touchbot/TouchBot.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using Clock = std::chrono::steady_clock;

constexpr const char* kProfile = "prefs.json";
// Files the game appends reports to and sends later. Each must hold whole lines only.
bool IsOutbox(const std::string& name) { return name.find("outbox") != std::string::npos; }

struct Config {
    fs::path game, assets, work;
    int kills = 30;
    std::uint64_t seed = 1;
};

std::string ReadText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// (prestige, level): how far the player got. Compared as a pair.
using Progress = std::pair<long, long>;

// Checks a stored profile's shape; returns the problem or nothing.
std::optional<std::string> ProfileProblem(const std::string& text, Progress& progress) {
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return "not a JSON object";
    for (const char* key : {"Level", "Money", "Keys", "Prestige", "Audio", "SkinUpgradeLevel"})
        if (doc.contains(key) && !doc[key].is_number_integer()) return std::string(key) + " is not an integer";
    for (const char* key : {"Skins", "Quests", "PremiumSkins"}) {
        if (!doc.contains(key)) continue;
        if (!doc[key].is_string()) return std::string(key) + " is not a string";
        json inner = json::parse(doc[key].get<std::string>(), nullptr, false);
        if (inner.is_discarded() || !inner.is_array()) return std::string(key) + " does not hold a JSON array";
    }
    progress = {doc.value("Prestige", 0L), doc.value("Level", 0L)};
    return std::nullopt;
}

struct Tally {
    int kills = 0, atSave = 0, unreadable = 0, progressLost = 0, failedRestarts = 0, damagedAside = 0,
        brokenOutboxes = 0, stderrReports = 0, savesSeen = 0, cutMidSave = 0;
    Progress best{0, 0};
};

class KillTest {
public:
    explicit KillTest(Config c) : cfg(std::move(c)), rng(cfg.seed) {}

    int Run() {
        fs::remove_all(cfg.work);
        fs::create_directories(data());
        const fs::path script = cfg.work / "bot.jsonl";
        std::ofstream(script) << tools::TouchBotScript(cfg.seed, 3600);
        for (int round = 0; tally.kills < cfg.kills; ++round) {
            if (!Round(script, round)) break;
            Check(round);
        }
        FinalRun();
        Report();
        return Failures() == 0 ? 0 : 1;
    }

private:
    fs::path data() const { return cfg.work / "data"; }
    int Failures() const {
        // cutMidSave is not a failure: it shows the kills landed where they matter.
        return tally.unreadable + tally.progressLost + tally.failedRestarts + tally.damagedAside +
               tally.brokenOutboxes + tally.stderrReports;
    }
    void Fail(int round, const std::string& what) {
        std::cerr << "killtest: after kill " << round << ": " << what << "\n";
    }

    pid_t Start(const fs::path& script, int round, const std::vector<std::string>& extra) {
        // Far longer than any round: a run must never end before its kill.
        std::vector<std::string> args{cfg.game.string(), "--headless", "--seconds", "1000000", "--data-dir",
                                      data().string(),   "--assets",   cfg.assets.string(), "--seed",
                                      std::to_string(cfg.seed + round)};
        if (!script.empty()) args.insert(args.end(), {"--input", script.string()});
        args.insert(args.end(), extra.begin(), extra.end());
        const fs::path err = cfg.work / "stderr.txt";
        pid_t pid = fork();
        if (pid == 0) {
            int fd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            int null = ::open("/dev/null", O_WRONLY);
            dup2(null, 1);
            dup2(fd, 2);
            std::vector<char*> argv;
            for (auto& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            _exit(127);
        }
        return pid;
    }

    // A save that finished is a profile renamed into place; its progress is the floor from now on.
    void SawSave() {
        Progress p;
        const std::string text = ReadText(data() / kProfile);
        if (text.empty() || ProfileProblem(text, p)) return;  // replaced again meanwhile
        ++tally.savesSeen;
        if (p > tally.best) tally.best = p;
    }

    // One run, killed either inside a save (a few microseconds to a couple of milliseconds after
    // the n-th save starts writing its temporary) or at a random moment.
    bool Round(const fs::path& script, int round) {
        int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        inotify_add_watch(watch, data().c_str(), IN_CREATE | IN_MODIFY | IN_MOVED_TO);
        const auto started = Clock::now();
        pid_t pid = Start(script, round, {});
        const bool atSave = std::bernoulli_distribution(0.75)(rng);
        const int saveNumber = std::uniform_int_distribution<int>(1, 12)(rng);
        const auto delay = std::chrono::microseconds(
            std::uniform_int_distribution<int>(0, 3)(rng) == 0 ? 0 : std::uniform_int_distribution<int>(0, 2000)(rng));
        const auto randomAt = std::chrono::milliseconds(std::uniform_int_distribution<int>(0, 1500)(rng));
        const auto giveUp = started + std::chrono::seconds(20);
        int savesStarted = 0;
        std::optional<Clock::time_point> killAt;
        if (!atSave) killAt = started + randomAt;
        bool exited = false;
        int status = 0;
        while (true) {
            auto now = Clock::now();
            if (killAt && now >= *killAt) break;
            if (now >= giveUp) break;
            if (waitpid(pid, &status, WNOHANG) == pid) {
                exited = true;
                break;
            }
            pollfd pfd{watch, POLLIN, 0};
            int timeoutMs = killAt ? 0 : 1;
            if (poll(&pfd, 1, timeoutMs) > 0) {
                alignas(inotify_event) char buf[4096];
                ssize_t n = read(watch, buf, sizeof buf);
                for (ssize_t off = 0; off < n;) {
                    auto* e = reinterpret_cast<inotify_event*>(buf + off);
                    std::string name = e->len ? e->name : "";
                    // A save starts with its temporary, or with the file itself for a store
                    // that writes in place.
                    const bool saveStarts = ((e->mask & IN_CREATE) && name == std::string(kProfile) + ".tmp") ||
                                            ((e->mask & IN_MODIFY) && name == kProfile);
                    if (saveStarts && !killAt && ++savesStarted == saveNumber)
                        killAt = Clock::now() + delay;
                    if ((e->mask & IN_MOVED_TO) && name == kProfile) SawSave();
                    off += sizeof(inotify_event) + e->len;
                }
            }
        }
        if (!exited) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            ++tally.kills;
            if (atSave && savesStarted == saveNumber) ++tally.atSave;
        }
        close(watch);
        if (exited) {
            ++tally.failedRestarts;
            Fail(round, WIFSIGNALED(status) ? "the game died of signal " + std::to_string(WTERMSIG(status))
                                            : "the game exited by itself with status " +
                                                  std::to_string(WEXITSTATUS(status)));
            std::cerr << ReadText(cfg.work / "stderr.txt");
            return false;
        }
        return true;
    }

    void Check(int round) {
        const fs::path profile = data() / kProfile;
        if (fs::exists(profile)) {
            Progress p;
            if (auto problem = ProfileProblem(ReadText(profile), p)) {
                ++tally.unreadable;
                Fail(round, "profile unreadable: " + *problem);
            } else if (p < tally.best) {
                ++tally.progressLost;
                Fail(round, "progress went back from " + Text(tally.best) + " to " + Text(p));
            }
        } else if (tally.savesSeen > 0) {
            ++tally.unreadable;
            Fail(round, "the profile is gone after a save had finished");
        }
        bool cut = false;
        for (auto& e : fs::directory_iterator(data())) {
            const std::string name = e.path().filename().string();
            cut = cut || name.ends_with(".tmp");
            if (name.find(".corrupt-") != std::string::npos) {
                ++tally.damagedAside;
                Fail(round, "a damaged file was moved aside: " + name);
                fs::remove(e.path());
            }
            if (IsOutbox(name) && !WholeLines(ReadText(e.path()))) {
                ++tally.brokenOutboxes;
                Fail(round, "outbox " + name + " holds a partial or unreadable line");
            }
        }
        if (cut) ++tally.cutMidSave;
        const std::string err = WithoutScriptMisses(ReadText(cfg.work / "stderr.txt"));
        if (!err.empty()) {
            ++tally.stderrReports;
            Fail(round, "the run wrote to stderr:\n" + err);
        }
    }

    // The touch bot's script taps and presses at random, so many of its lines find no target;
    // the game says so on stderr by design. Anything else there is a report.
    static std::string WithoutScriptMisses(const std::string& err) {
        std::string kept;
        size_t start = 0;
        while (start < err.size()) {
            size_t end = err.find('\n', start);
            end = end == std::string::npos ? err.size() : end + 1;
            std::string line = err.substr(start, end - start);
            if (line.rfind("vantor: Input script line ", 0) != 0) kept += line;
            start = end;
        }
        return kept;
    }

    static bool WholeLines(const std::string& text) {
        if (!text.empty() && text.back() != '\n') return false;
        size_t start = 0;
        while (start < text.size()) {
            size_t end = text.find('\n', start);
            if (json::parse(text.substr(start, end - start), nullptr, false).is_discarded()) return false;
            start = end + 1;
        }
        return true;
    }

    static std::string Text(Progress p) {
        return "prestige " + std::to_string(p.first) + " level " + std::to_string(p.second);
    }

    // The last restart runs to its end: it must start, load the profile and leave it no worse.
    void FinalRun() {
        const fs::path state = cfg.work / "state.json", log = cfg.work / "final.log";
        pid_t pid = Start({}, -1, {"--seconds", "1", "--state", state.string(), "--log", log.string()});
        int status = 0;
        waitpid(pid, &status, 0);
        json s = json::parse(ReadText(state), nullptr, false);
        Progress p{-1, -1};
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || s.is_discarded()) {
            ++tally.failedRestarts;
            Fail(-1, "the final run failed");
        } else if (auto problem = ProfileProblem(s["profile"].dump(), p); problem || p < tally.best) {
            ++tally.progressLost;
            Fail(-1, "the final run did not load the profile's progress");
        }
        if (ReadText(log).find("error\tPrefs: ") != std::string::npos) {
            ++tally.damagedAside;
            Fail(-1, "the final run logged a problem with the preference file");
        }
        tally.best = std::max(tally.best, p);
    }

    void Report() const {
        std::cout << "kills " << tally.kills << " (aimed at a save " << tally.atSave << ", left a save unfinished "
                  << tally.cutMidSave << "), saves seen "
                  << tally.savesSeen << ", reached " << Text(tally.best) << "\n"
                  << "unreadable profiles " << tally.unreadable << ", progress lost " << tally.progressLost
                  << ", failed restarts " << tally.failedRestarts << ", damaged files " << tally.damagedAside
                  << ", broken outboxes " << tally.brokenOutboxes << ", stderr reports " << tally.stderrReports
                  << "\n";
    }

    Config cfg;
    std::mt19937_64 rng;
    Tally tally;
};

}  // namespace

int main(int argc, char** argv) {
    Config cfg;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::cerr << "killtest: " << a << " needs a value\n";
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--game") cfg.game = value();
        else if (a == "--assets") cfg.assets = value();
        else if (a == "--work") cfg.work = value();
        else if (a == "--kills") cfg.kills = std::stoi(value());
        else if (a == "--seed") cfg.seed = std::stoull(value());
        else {
            std::cerr << "usage: killtest --game PATH --assets DIR --work DIR [--kills N] [--seed S]\n";
            return 2;
        }
    }
    if (cfg.game.empty() || cfg.assets.empty() || cfg.work.empty()) {
        std::cerr << "usage: killtest --game PATH --assets DIR --work DIR [--kills N] [--seed S]\n";
        return 2;
    }
    signal(SIGPIPE, SIG_IGN);
    return KillTest(cfg).Run();
}
