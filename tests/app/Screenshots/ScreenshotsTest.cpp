// When the --screenshot frames are taken, and what happens to those a run never reaches.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "runner/Screenshots.h"
#include "engine/core/World.h"

namespace {

namespace fs = std::filesystem;

// Hands lists of timed shots to runner::Screenshots and plays the clock by hand, with no game
// loop. Due asks whether a shot is waiting at a time, CaptureDue takes the shots and tells whether
// that worked, and Remaining holds those not yet dealt with. Every shot path lies under `dir`,
// which the fixture clears but does not create, so a test that needs the folder beforehand makes
// it itself.
class ScreenshotsTest : public ::testing::Test {
protected:
    // The process id keeps test processes running side by side out of each other's folder.
    ScreenshotsTest() : dir(fs::temp_directory_path() / ("vantor_shots_" + std::to_string(::getpid()))) {
        fs::remove_all(dir);
    }
    ~ScreenshotsTest() override {
        // The error_code overload does not throw on a filesystem error; an exception leaving a
        // destructor would end the whole test program.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    runner::Screenshots Make(std::vector<runner::Screenshot> shots) {
        return runner::Screenshots(std::move(shots), fs::path(VANTOR_SOURCE_DIR) / "assets");
    }
    fs::path dir;
    engine::World world;  // an empty world draws as the backdrop
};

TEST_F(ScreenshotsTest, EachShotIsTakenAfterTheFirstFrameThatReachesItsTime) {
    // Listed out of time order, so being taken first cannot come from being first in the list.
    auto shots = Make({{0.5, dir / "late.png"}, {0.0, dir / "first.png"}, {0.2, dir / "nested" / "early.png"}});
    EXPECT_TRUE(shots.Due(1.0 / 60)) << "time 0 is the first frame";
    ASSERT_TRUE(shots.CaptureDue(1.0 / 60));
    EXPECT_TRUE(fs::exists(dir / "first.png"));
    EXPECT_FALSE(shots.Due(0.19));
    ASSERT_TRUE(shots.CaptureDue(0.19));
    EXPECT_FALSE(fs::exists(dir / "nested" / "early.png"));
    // Frame times add up with rounding: 12 frames of 1/60 are a hair under 0.2.
    float clock = 0;
    for (int i = 0; i < 12; ++i) clock += 1.0f / 60;
    ASSERT_TRUE(shots.CaptureDue(clock));
    EXPECT_TRUE(fs::exists(dir / "nested" / "early.png")) << "its folder is made";
    ASSERT_EQ(shots.Remaining().size(), 1u);
    EXPECT_EQ(shots.Remaining()[0].file, dir / "late.png");
}

TEST_F(ScreenshotsTest, TwoShotsDueTogetherAreBothWritten) {
    auto shots = Make({{0.1, dir / "a.png"}, {0.1, dir / "b.png"}});
    fs::create_directories(dir);
    ASSERT_TRUE(shots.CaptureDue(0.2));
    EXPECT_TRUE(fs::exists(dir / "a.png"));
    EXPECT_TRUE(fs::exists(dir / "b.png"));
    EXPECT_TRUE(shots.Remaining().empty());
}

TEST_F(ScreenshotsTest, UnwritableFileFailsOnceAndIsNotRetried) {
    fs::create_directories(dir);
    auto shots = Make({{0.0, dir / "missing-dir-is-a-file" / "x.png"}});
    // A regular file holds the name the shot needs for its folder, so the folder cannot be made,
    // whatever rights the test runs with.
    std::ofstream(dir / "missing-dir-is-a-file") << "a file where a folder should be";
    EXPECT_FALSE(shots.CaptureDue(0.1));
    EXPECT_TRUE(shots.Remaining().empty());
    // True here means nothing was due any more; a second try at the same path would fail again.
    EXPECT_TRUE(shots.CaptureDue(0.2));
}

}  // namespace
