/*
 * Plays clips by name through the global audio pointer, aimed here at a null-mode service, and
 * judges the result solely by how many clips that service counts as played.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioService.h"
#include "game/model/Platform.h"
#include "game/view/Sfx.h"

namespace {

class SfxTest : public ::testing::Test {
protected:
    void SetUp() override { Vantor::Platform::audio = &audio; }
    // The pointer outlives the fixture but the service does not, so it is cleared.
    void TearDown() override { Vantor::Platform::audio = nullptr; }
    engine::AudioService audio{VANTOR_SOURCE_DIR "/assets/Sounds", engine::AudioMode::Null};
};

TEST_F(SfxTest, PlaysTheNamedClipThroughTheAppsAudio) {
    Vantor::Sfx::Play("kill");
    Vantor::Sfx::Play("shot");
    EXPECT_EQ(audio.PlayedCount(), 2);
}

TEST_F(SfxTest, NothingToPlayIsHarmless) {
    Vantor::Sfx::Play("");
    Vantor::Sfx::Play("nope");
    EXPECT_EQ(audio.PlayedCount(), 0);
    Vantor::Platform::audio = nullptr;  // a run without sound
    Vantor::Sfx::Play("kill");
    EXPECT_EQ(audio.PlayedCount(), 0);
}

}  // namespace
