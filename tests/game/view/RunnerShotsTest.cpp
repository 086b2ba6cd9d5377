// Headless screenshots of scripted runs through the real runner: the moments a player
// sees most, each checked to be a real picture with the things that must be on it.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

struct Rgb {
    float r, g, b;
};

// A PNG read back as 8-bit RGBA.
class Picture {
public:
    explicit Picture(const fs::path& file) {
        if (SDL_Surface* loaded = IMG_Load(file.string().c_str())) {
            surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(loaded);
        }
    }
    ~Picture() {
        if (surface) SDL_FreeSurface(surface);
    }
    bool Loaded() const { return surface != nullptr; }
    int Width() const { return surface->w; }
    int Height() const { return surface->h; }
    const Uint8* At(int x, int y) const {
        return static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * 4;
    }
    Rgb Color(int x, int y) const {
        const Uint8* p = At(x, y);
        return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f};
    }
    int DistinctColours() const {
        std::set<uint32_t> seen;
        for (int y = 0; y < Height(); ++y)
            for (int x = 0; x < Width(); ++x) {
                const Uint8* p = At(x, y);
                seen.insert(p[0] << 16 | p[1] << 8 | p[2]);
            }
        return static_cast<int>(seen.size());
    }
    // Pixels within `tolerance` of a colour, in a box (the whole picture by default).
    int Count(Rgb c, float tolerance, int x0 = 0, int y0 = 0, int x1 = -1, int y1 = -1) const {
        if (x1 < 0) x1 = Width() - 1;
        if (y1 < 0) y1 = Height() - 1;
        int n = 0;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) n += Near(Color(x, y), c, tolerance);
        return n;
    }
    static bool Near(Rgb a, Rgb b, float t) {
        return std::abs(a.r - b.r) <= t && std::abs(a.g - b.g) <= t && std::abs(a.b - b.b) <= t;
    }

private:
    SDL_Surface* surface = nullptr;
};

std::string Describe(Rgb c) {
    std::ostringstream s;
    s << "(" << c.r << ", " << c.g << ", " << c.b << ")";
    return s.str();
}

// Colours the level draws them: the asset colour under the game's ambient light.
Rgb Lit(Rgb c) { return {c.r * 1.0f, c.g * 0.97f, c.b * 0.92f}; }
constexpr Rgb kGo{0.22f, 0.74f, 0.45f};
constexpr Rgb kBanner{0.13f, 0.14f, 0.17f};
constexpr Rgb kAlertSign{1.0f, 0.82f, 0.35f};
const Rgb kSandWall = Lit({0.86f, 0.74f, 0.55f});
const Rgb kVantorBlue = Lit({0.2f, 0.55f, 0.95f});

class RunnerShotsTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::temp_directory_path() / ("vantor_view_" + std::to_string(::getpid())) / info->name();
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
        fs::remove(dir.parent_path(), ec);
    }
    void Write(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::trunc) << text; }
    // Runs the game headless for `seconds` with a script, taking one shot at `at`.
    int Run(double seconds, const std::string& script, double at) {
        Write(dir / "input.jsonl", script);
        std::ostringstream cmd;
        cmd << "'" << VANTOR_EXE << "' --headless --seconds " << seconds << " --data-dir '" << (dir / "data").string()
            << "' --input '" << (dir / "input.jsonl").string() << "' --state '" << (dir / "state.json").string()
            << "' --log '" << (dir / "log.txt").string() << "' --screenshot " << at << ":'" << Shot().string()
            << "' > '" << (dir / "out.txt").string() << "' 2>&1";
        return std::system(cmd.str().c_str());
    }
    fs::path Shot() const { return dir / "shot.png"; }
    nlohmann::json State() const {
        std::ifstream in(dir / "state.json");
        return nlohmann::json::parse(in);
    }
    // The common bar every shot must pass: a full frame with a real picture on it.
    void ExpectPicture(const Picture& p) {
        ASSERT_TRUE(p.Loaded()) << "no picture at " << Shot();
        EXPECT_EQ(p.Width(), 540);
        EXPECT_EQ(p.Height(), 960);
        EXPECT_GE(p.DistinctColours(), 24) << "nearly flat";
    }

    fs::path dir;
};

constexpr const char* kAgree = "{\"t\":0.1,\"press\":\"AgreeButton\"}\n";

TEST_F(RunnerShotsTest, ConsentScreen) {
    ASSERT_EQ(Run(0.5, "", 0.3), 0);
    Picture p(Shot());
    ExpectPicture(p);
    EXPECT_TRUE(Picture::Near(p.Color(400, 595), kGo, 0.03f)) << "the agree button: " << Describe(p.Color(400, 595));
}

TEST_F(RunnerShotsTest, MainMenuWithItsBanner) {
    Write(dir / "data" / "prefs.json", R"({"consent_agree": 1, "Level": 1})");
    ASSERT_EQ(Run(0.8, "", 0.6), 0);
    Picture p(Shot());
    ExpectPicture(p);
    EXPECT_TRUE(Picture::Near(p.Color(420, 691), kGo, 0.03f)) << "the play button: " << Describe(p.Color(420, 691));
    EXPECT_TRUE(Picture::Near(p.Color(20, 950), kBanner, 0.02f)) << "the banner strip: " << Describe(p.Color(20, 950));
    EXPECT_EQ(State()["screens"], nlohmann::json::array({"MainMenuUi"}));
}

TEST_F(RunnerShotsTest, VideoOverTheGameCountingDown) {
    Write(dir / "data" / "prefs.json", R"({"consent_agree": 1, "Level": 1})");
    ASSERT_EQ(Run(6, "{\"t\":3,\"press\":\"WatchAdButton\"}\n", 5.5), 0);
    Picture p(Shot());
    ExpectPicture(p);
    const Rgb white{1, 1, 1}, ring{0.98f, 0.76f, 0.18f};
    EXPECT_TRUE(Picture::Near(p.Color(20, 950), {0.02f, 0.02f, 0.03f}, 0.02f)) << "covers the banner too";
    EXPECT_GT(p.Count(white, 0.05f, 475, 20, 520, 65), 40) << "the close button's cross, top right";
    EXPECT_GT(p.Count(ring, 0.05f, 200, 660, 340, 800), 150) << "the count-down ring";
    EXPECT_GT(p.Count(white, 0.05f, 245, 705, 295, 755), 60) << "the seconds inside it";
    EXPECT_EQ(State()["ads"]["videoInProgress"], "AdButton");
}

// The quest panel at phone size: a finished quest green, one in progress on the dark panel
// colour, the video quest with its red icon.
TEST_F(RunnerShotsTest, MainMenuWithItsQuests) {
    Write(dir / "data" / "prefs.json",
          R"({"consent_agree": 1, "Level": 3, "Quests": "[{\"QuestId\":\"kill_10\",\"Counter\":13},)"
          R"({\"QuestId\":\"gems_200\",\"Counter\":60},{\"QuestId\":\"video_gems\",\"Counter\":0}]"})");
    ASSERT_EQ(Run(1.0, "", 0.8), 0);
    Picture p(Shot());
    ExpectPicture(p);
    constexpr Rgb kReady{0.1f, 0.41f, 0.27f};
    constexpr Rgb kInProgress{0.125f, 0.147f, 0.2f};
    // Below the text lines, where only the row face shows.
    EXPECT_TRUE(Picture::Near(p.Color(300, 398), kReady, 0.03f)) << "finished quest: " << Describe(p.Color(300, 398));
    EXPECT_TRUE(Picture::Near(p.Color(300, 490), kInProgress, 0.03f))
        << "quest in progress: " << Describe(p.Color(300, 490));
    EXPECT_TRUE(Picture::Near(p.Color(80, 540), {0.94f, 0.29f, 0.32f}, 0.08f))
        << "the video icon: " << Describe(p.Color(80, 540));
    EXPECT_EQ(State()["quests"].size(), 3u);
}

TEST_F(RunnerShotsTest, LevelWithGuardsAndTheirCones) {
    ASSERT_EQ(Run(1.6, kAgree, 1.5), 0);
    Picture p(Shot());
    ExpectPicture(p);
    EXPECT_GT(p.Count(kSandWall, 0.03f), 3000) << "the level's reskinned walls";
    EXPECT_GT(p.Count(kVantorBlue, 0.04f), 20) << "the Vantor";
    EXPECT_GT(p.Count(Lit({0.85f, 0.25f, 0.22f}), 0.05f), 40) << "the guards";
    ASSERT_EQ(State()["enemies"].size(), 2u);
    // The middle wall is two blocks; both take the level's material.
    EXPECT_TRUE(Picture::Near(p.Color(100, 515), kSandWall, 0.03f)) << "west half: " << Describe(p.Color(100, 515));
    EXPECT_TRUE(Picture::Near(p.Color(420, 515), kSandWall, 0.03f)) << "east half: " << Describe(p.Color(420, 515));
}

// A level of shielded guards and two hostages, one of them in the top right corner.
TEST_F(RunnerShotsTest, ShieldSidesAndHostageBadgesStandOut) {
    Write(dir / "data" / "prefs.json", R"({"consent_agree": 1, "Level": 25})");
    ASSERT_EQ(Run(2.6, "{\"t\":0.5,\"press\":\"StartButton\"}\n", 2.5), 0);
    Picture p(Shot());
    ExpectPicture(p);
    constexpr Rgb kShield{0.62f, 0.85f, 1.0f}, kHostageBadge{0.3f, 0.86f, 0.72f};
    EXPECT_GT(p.Count(kShield, 0.05f), 250) << "a crescent on each guard's shield side";
    constexpr Rgb kYellowSign{1.0f, 0.84f, 0.22f};  // what hostages wore: the guards' warning colour
    for (int x : {50, 450}) {  // above the top left and the top right hostage
        EXPECT_GT(p.Count(kHostageBadge, 0.05f, x, 155, x + 40, 198), 300) << "a badge at x " << x;
        EXPECT_LT(p.Count(kYellowSign, 0.06f, x, 155, x + 40, 198), 60) << "no yellow sign at x " << x;
    }
    EXPECT_LT(p.Count(kAlertSign, 0.05f), 10) << "no guard is alerted";
}

TEST_F(RunnerShotsTest, InLevelDisplay) {
    ASSERT_EQ(Run(1.6, kAgree, 1.5), 0);
    Picture p(Shot());
    ExpectPicture(p);
    constexpr Rgb kPanelOverWorld{0.12f, 0.14f, 0.2f};
    // The kill and level counters at the top; the hostage counter is hidden whole in a
    // level without hostages, so the wall shows where it would be.
    EXPECT_GT(p.Count(kPanelOverWorld, 0.05f, 20, 20, 110, 70), 2000) << "kills panel";
    EXPECT_GT(p.Count({1, 1, 1}, 0.05f, 20, 34, 110, 72), 40) << "kills value";
    EXPECT_GT(p.Count(kPanelOverWorld, 0.05f, 140, 20, 212, 70), 2000) << "level panel";
    EXPECT_LT(p.Count(kPanelOverWorld, 0.05f, 240, 20, 350, 70), 200) << "hostage panel hidden";
    // The pause and restart buttons sit in the bar, clear of the level framed below it.
    constexpr Rgb kControl{0.35f, 0.38f, 0.48f};
    EXPECT_GT(p.Count(kControl, 0.04f, 376, 8, 446, 74), 3000) << "pause button in the bar";
    EXPECT_GT(p.Count(kControl, 0.04f, 460, 8, 530, 74), 3000) << "restart button in the bar";
    // The health bar along the bar's bottom, full at the start.
    constexpr Rgb kHealth{0.3f, 0.85f, 0.45f};
    EXPECT_GT(p.Count(kHealth, 0.05f, 40, 82, 530, 98), 5000) << "health bar full";
    // A control is thousands of pixels; a few stray ones of that grey come from the level's shading.
    EXPECT_LT(p.Count(kControl, 0.04f, 0, 112, 539, 959), 200) << "no control over the level";
}

TEST_F(RunnerShotsTest, AlertedGuardShooting) {
    std::string script = std::string(kAgree) +
                         "{\"t\":1.0,\"tap_world\":[1,-2]}\n"
                         "{\"t\":2.6,\"tap_world\":[4,5]}\n";
    ASSERT_EQ(Run(7.0, script, 7.0), 0);
    Picture p(Shot());
    ExpectPicture(p);
    const nlohmann::json state = State();
    bool chasing = false;
    for (const auto& e : state["enemies"]) chasing = chasing || e["state"] == "Following" || e["state"] == "Shooting";
    ASSERT_TRUE(chasing) << "the script should walk the Vantor into a cone: " << state["enemies"].dump();
    EXPECT_GT(p.Count(kAlertSign, 0.05f), 60) << "the warning sign over the alerted guard";
    EXPECT_LT(state["vantor"]["hp"].get<double>(), 100.0) << "the guard has been shooting";
}

TEST_F(RunnerShotsTest, NoShotWhenTheRunEndsFirst) {
    EXPECT_NE(Run(0.2, "", 0.5), 0);
    EXPECT_FALSE(fs::exists(Shot()));
}

}  // namespace
