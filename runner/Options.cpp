/*
 * Turns command line words into an Options value, filling in default folders where none were
 * named. ParseOptions goes through the arguments once, checking each value as it is read; rules
 * that involve two options wait until the loop is over, and the default folders come last. Errors
 * leave as std::invalid_argument with the option's name in the text. The same word table serves
 * reading and naming the video outcomes.
 */
#include "runner/Options.h"

#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <unistd.h>

namespace runner {

namespace {

// Accepts the text only if stod used all of it: "12abc" stops after 2 of 5 characters and is
// refused. The inner throw has no message because the handler below catches it, along with stod's
// own errors for empty or out-of-range text, and words them all alike.
double ParseNumber(const std::string& option, const std::string& value) {
    try {
        size_t used = 0;
        double v = std::stod(value, &used);
        // "nan" and "inf" parse too; a limit of either would run forever.
        if (used != value.size() || !std::isfinite(v)) throw std::invalid_argument("");
        return v;
    } catch (const std::exception&) {
        throw std::invalid_argument(option + " expects a number, got '" + value + "'");
    }
}

// Since the text goes through ParseNumber, "1e3" is a valid 1000, while "3.5" fails the floor test
// and "-1" the range test.
long ParseWhole(const std::string& option, const std::string& value) {
    double v = ParseNumber(option, value);
    // Range first: casting a double beyond long is undefined.
    if (v < 0 || v >= 9.2e18 || v != std::floor(v))
        throw std::invalid_argument(option + " expects a whole number of at least 0, got '" + value + "'");
    return static_cast<long>(v);
}

}  // namespace

std::string HelpText() {
    return R"(vantor: a top-down stealth game.

Usage: vantor [options]

Without --headless the game opens in a window (portrait, resizable; mouse and touch; the
game pauses while the window is minimised or out of focus). Every option below works in
both modes; the window measures its own frame time instead of --dt.

  --headless            run without a window or audio device, frames back to back
  --dt SECONDS          fixed frame time (default 1/60)
  --seconds T           stop after T seconds of game time
  --frames N            stop after N frames
  --data-dir DIR        preference store and other output
                        (default $XDG_DATA_HOME/vantor, else ~/.local/share/vantor)
  --assets DIR          asset root (default: the project's assets/)
  --seed N              seed of the random source (same seed + input + dt = same run)
  --input FILE          scripted input, one JSON object per line, sorted by "t" (seconds):
                          {"t":0.5,"down":[x,y]}  {"t":0.6,"move":[x,y]}  {"t":0.7,"up":[x,y]}
                          {"t":1,"tap":[x,y]}  {"t":1,"tap_world":[x,z]}  {"t":1,"tap_node":"Enemy_0"}
                          {"t":1,"hold_world":[x,z],"for":0.5}  {"t":2,"press":"StartButton"}
                          {"t":5,"pause":true}  {"t":6,"pause":false}  {"t":3,"key":"S"}
                        screen points are pixels of the 540x960 portrait screen
  --log FILE            copy every log entry to FILE: severity, a tab, the text
  --state FILE          write a JSON snapshot of the game at exit
  --screenshot T:FILE   write the frame at time T (the script's clock) as a PNG
                        (repeatable); a headless run draws only these frames
  --ads MODE            what every rewarded video does: finish (watched to the end, the
                        default), skip (closed halfway), fail (fails to show) or none (no
                        video ever loads); a video covers the game for its length
  --bot                 the autoplay bot plays from the profile's level on, through the
                        same taps and button presses a player makes; a headless run
                        ends when it reaches the end of the levels (no limit needed)
  --bot-levels N        with --bot: stop after N levels won
  --record FILE         write a replay: seed, frame times, every input, the assets' digest
  --replay FILE         play a replay headless to the same end (--state, --log and
                        --screenshot work; the rest comes from the file). It runs in a
                        fresh temporary data folder, or in --data-dir when that is empty
  --help                this text
)";
}

std::filesystem::path DefaultDataDir() {
    // A variable that is set but empty counts as unset, here and for HOME; otherwise the folder
    // would become a relative path.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "vantor";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "vantor";
    return std::filesystem::current_path() / "vantor-data";
}

std::filesystem::path FindAssetsDir(const char* argv0) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // The link leads to the running binary whatever the working folder is; where it cannot be
    // read, argv0 has to do.
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) exe = fs::absolute(argv0, ec);
    // Looks beside the binary and then in each parent: for /w/build/vantor that is /w/build, /w
    // and /. The settings file serves as the mark, so an unrelated folder named assets is passed
    // over.
    for (fs::path dir = exe.parent_path(); !dir.empty(); dir = dir.parent_path()) {
        if (fs::exists(dir / "assets" / "Settings" / "GameSettings.json")) return dir / "assets";
        // The root is its own parent, so dir never becomes empty on an absolute path and the loop
        // would not end without this.
        if (dir == dir.parent_path()) break;
    }
#ifdef VANTOR_SOURCE_DIR
    return fs::path(VANTOR_SOURCE_DIR) / "assets";
#else
    return fs::current_path() / "assets";
#endif
}

Options ParseOptions(int argc, char** argv) {
    Options o;
    // A dt typed as the default looks the same as none given, so the replay check needs this flag.
    bool dtGiven = false;
    // Moves the caller's i onto the value so that the loop does not read it as an option. The next
    // word is taken whatever it looks like: "--log --bot" logs to a file named --bot and starts no
    // bot.
    auto value = [&](int& i, const std::string& option) -> std::string {
        if (i + 1 >= argc) throw std::invalid_argument(option + " needs a value");
        return argv[++i];
    };
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--dt") {
            double dt = ParseNumber(a, value(i, a));
            if (!(dt > 0.0 && dt <= 1.0)) throw std::invalid_argument("--dt expects seconds above 0 and at most 1");
            o.dt = dt;
            dtGiven = true;
        } else if (a == "--seconds") {
            double s = ParseNumber(a, value(i, a));
            if (s < 0) throw std::invalid_argument("--seconds expects a time of at least 0");
            o.seconds = s;
        } else if (a == "--frames") {
            o.frames = ParseWhole(a, value(i, a));
        } else if (a == "--data-dir") {
            o.dataDir = value(i, a);
            o.dataDirGiven = true;
        } else if (a == "--assets") {
            o.assetsDir = value(i, a);
        } else if (a == "--seed") {
            o.seed = static_cast<uint64_t>(ParseWhole(a, value(i, a)));
            o.seedGiven = true;
        } else if (a == "--input") {
            o.inputFile = value(i, a);
        } else if (a == "--log") {
            o.logFile = value(i, a);
        } else if (a == "--state") {
            o.stateFile = value(i, a);
        } else if (a == "--screenshot") {
            std::string v = value(i, a);
            // The first colon splits, so the file name may hold more of them: "2.5:a:b.png" is
            // time 2.5 and file "a:b.png". "2.5:" is refused for its empty name, and ":a.png"
            // fails in ParseNumber.
            size_t colon = v.find(':');
            if (colon == std::string::npos || colon + 1 >= v.size())
                throw std::invalid_argument("--screenshot expects T:FILE, got '" + v + "'");
            double t = ParseNumber(a, v.substr(0, colon));
            if (t < 0) throw std::invalid_argument("--screenshot expects a time of at least 0");
            o.screenshots.push_back({t, v.substr(colon + 1)});
        } else if (a == "--ads") {
            o.ads = ParseVideoOutcome(value(i, a));
        } else if (a == "--bot") {
            o.bot = true;
        } else if (a == "--bot-levels") {
            o.botLevels = ParseWhole(a, value(i, a));
            // ParseWhole lets 0 through, so the lower bound of 1 is checked here.
            if (*o.botLevels < 1) throw std::invalid_argument("--bot-levels expects at least 1");
        } else if (a == "--record") {
            o.recordFile = value(i, a);
        } else if (a == "--replay") {
            o.replayFile = value(i, a);
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else {
            throw std::invalid_argument("unknown option '" + a + "' (see --help)");
        }
    }
    // Checked after the loop so that the order of the options does not matter: "--bot-levels 3
    // --bot" is fine.
    if (o.botLevels && !o.bot) throw std::invalid_argument("--bot-levels needs --bot");
    // The chain picks the first clash in its own order, not in that of the command line, and names
    // only that one. The optionals are tested for being set, so "--seconds 0" clashes too.
    if (!o.replayFile.empty()) {
        // Everything that shapes the run comes from the file.
        const char* clash = !o.inputFile.empty() ? "--input" : o.seedGiven ? "--seed" : o.bot ? "--bot"
                            : !o.recordFile.empty() ? "--record" : o.seconds ? "--seconds" : o.frames ? "--frames"
                            : dtGiven ? "--dt" : nullptr;
        if (clash) throw std::invalid_argument(std::string("--replay takes its input, seed and frame times from the file; drop ") + clash);
        // Main chooses the runner by this flag, so a replay goes to RunHeadless without --headless
        // being typed.
        o.headless = true;
    }
    // Defaults are looked up only for paths still empty, so a given --assets avoids the search
    // through the parent folders.
    if (o.dataDir.empty()) o.dataDir = DefaultDataDir();
    if (o.assetsDir.empty()) o.assetsDir = FindAssetsDir(argc > 0 ? argv[0] : "vantor");
    return o;
}

namespace {
constexpr std::pair<const char*, sdk::VideoOutcome> kVideoOutcomes[] = {{"finish", sdk::VideoOutcome::Finish},
                                                                         {"skip", sdk::VideoOutcome::Skip},
                                                                         {"fail", sdk::VideoOutcome::Fail},
                                                                         {"none", sdk::VideoOutcome::None}};
}  // namespace

sdk::VideoOutcome ParseVideoOutcome(const std::string& name) {
    for (auto& [n, outcome] : kVideoOutcomes)
        if (name == n) return outcome;
    throw std::invalid_argument("--ads expects finish, skip, fail or none, got '" + name + "'");
}

const char* VideoOutcomeName(sdk::VideoOutcome outcome) {
    for (auto& [n, o] : kVideoOutcomes)
        if (o == outcome) return n;
    // Reached only for a value outside the table; the word matches the default of Options::ads.
    return "finish";
}

}  // namespace runner
