/*
 * Checks sound playback without needing a sound card. The fixture tests run a service in null mode
 * over the project's sound folder and read back its play count, its clips and the shared log. The
 * device tests force SDL's driver choice through a hint before they build a service, because the
 * service picks its driver up at construction. Log entries are global, so a test that counts them
 * has to clear them first.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <SDL.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "engine/audio/AudioService.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

const std::string kSounds = VANTOR_SOURCE_DIR "/assets/Sounds";

int Count(Severity s) {
    int n = 0;
    // The comparison adds 1 for a match and 0 otherwise.
    for (const auto& e : Log::Entries()) n += e.severity == s;
    return n;
}

class NullAudioTest : public ::testing::Test {
protected:
    // The service member is built before SetUp runs, so this also drops lines logged during its
    // construction.
    void SetUp() override { Log::Clear(); }
    AudioService audio{kSounds, AudioMode::Null};
};

TEST_F(NullAudioTest, CountsPlaysWithoutADevice) {
    EXPECT_FALSE(audio.HasDevice());
    auto click = audio.LoadClip("click");
    ASSERT_NE(click, nullptr);
    audio.PlayOneShot(click);
    // Volume has no bearing on the count: a quiet play still adds one, so two clicks and one coin
    // make 3.
    audio.PlayOneShot(click, 0.3f);
    audio.PlayOneShot(audio.LoadClip("coin"));
    EXPECT_EQ(audio.PlayedCount(), 3);
    audio.PlayOneShot(nullptr);
    EXPECT_EQ(audio.PlayedCount(), 3) << "no clip, no play";
}

TEST_F(NullAudioTest, ListenerOffPlaysNothingUntilOnAgain) {
    auto shot = audio.LoadClip("shot");
    audio.SetListenerEnabled(false);
    EXPECT_FALSE(audio.ListenerEnabled());
    // A play made while the listener is off is dropped, not queued, so the count after switching
    // on again is 1 and not 2.
    audio.PlayOneShot(shot);
    EXPECT_EQ(audio.PlayedCount(), 0);
    audio.SetListenerEnabled(true);
    audio.PlayOneShot(shot);
    EXPECT_EQ(audio.PlayedCount(), 1);
}

TEST_F(NullAudioTest, GlobalVolumeStaysInRange) {
    audio.SetGlobalVolume(1.7f);
    // Out-of-range values land exactly on the nearest bound, so 1.7 reads back as 1 and -0.2 as 0,
    // and exact comparison is fine.
    EXPECT_EQ(audio.GlobalVolume(), 1.0f);
    audio.SetGlobalVolume(-0.2f);
    EXPECT_EQ(audio.GlobalVolume(), 0.0f);
    audio.SetGlobalVolume(0.4f);
    EXPECT_FLOAT_EQ(audio.GlobalVolume(), 0.4f);
}

TEST_F(NullAudioTest, MissingClipLogsOneErrorAndGivesNoClip) {
    EXPECT_EQ(audio.LoadClip("no_such_sound"), nullptr);
    // The second lookup fails again but must not log again, otherwise a missing sound requested
    // every frame would flood the log.
    EXPECT_EQ(audio.LoadClip("no_such_sound"), nullptr);
    EXPECT_EQ(Count(Severity::Error), 1);
    // Stops the test here if the log is empty, since back() on an empty container is undefined.
    ASSERT_FALSE(Log::Entries().empty());
    EXPECT_NE(Log::Entries().back().text.find("no_such_sound"), std::string::npos);
}

TEST_F(NullAudioTest, TheGameClipsLoadShortAndAudible) {
    for (const char* name : {"kill", "shot", "click", "coin"}) {
        auto clip = audio.LoadClip(name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_EQ(clip->sampleRate, AudioDevice::kSampleRate) << name;
        EXPECT_GT(clip->DurationSeconds(), 0.02f) << name;
        EXPECT_LT(clip->DurationSeconds(), 0.5f) << name;
        float peak = 0;
        // Takes the largest absolute sample, so a clip whose loudest swing is negative is measured
        // correctly too.
        for (float s : clip->samples) peak = std::max(peak, std::abs(s));
        EXPECT_GT(peak, 0.3f) << name;
        EXPECT_LE(peak, 1.0f) << name;
        // A repeated load has to return the same clip object, not an equal copy.
        EXPECT_EQ(audio.LoadClip(name), clip) << "loaded once";
    }
    EXPECT_EQ(Count(Severity::Error), 0);
}

// A 16-bit stereo WAV at 22.05 kHz: left +0.5, right -0.5 would cancel if the
// channels were mixed wrongly, so the left channel alone carries the signal.
void WriteStereoWav(const std::filesystem::path& path, int frames) {
    std::ofstream out(path, std::ios::binary);
    // WAV fields are little-endian, so the low byte goes first: 16000 is 0x3E80 and is written as
    // 80 3E.
    auto u16 = [&](uint16_t v) { out.put(static_cast<char>(v & 255)).put(static_cast<char>(v >> 8)); };
    auto u32 = [&](uint32_t v) { u16(v & 0xffff); u16(v >> 16); };
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes, so the 44-byte header counts as 36. Each
    // frame is two 16-bit samples, 4 bytes, which makes 8820 data bytes for 2205 frames.
    u32(36 + frames * 4);
    out.write("WAVEfmt ", 8);
    // In order: chunk length, PCM format, two channels, sample rate, bytes per second, bytes per
    // frame, bits per sample.
    u32(16); u16(1); u16(2); u32(22050); u32(22050 * 4); u16(4); u16(16);
    out.write("data", 4);
    u32(frames * 4);
    for (int i = 0; i < frames; ++i) {
        u16(static_cast<uint16_t>(static_cast<int16_t>(16000)));
        u16(0);
    }
}

TEST_F(NullAudioTest, OtherFormatsAreConvertedToMonoAtTheOutputRate) {
    // The process id keeps test processes running at the same time out of each other's folder.
    auto dir = std::filesystem::temp_directory_path() / ("vantor_audio_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    WriteStereoWav(dir / "stereo.wav", 2205);
    AudioService other(dir.string(), AudioMode::Null);
    auto clip = other.LoadClip("stereo");
    // The folder goes before the first assertion that could leave the test early, and the clip has
    // to stay usable without its file.
    std::filesystem::remove_all(dir);
    ASSERT_NE(clip, nullptr);
    EXPECT_NEAR(clip->DurationSeconds(), 0.1f, 0.005f);
    float mid = clip->samples[clip->samples.size() / 2];
    // 16000 / 32768 is about 0.488, and averaging with a silent right channel gives 0.244. Taking
    // the left channel alone would give 0.488, far outside the tolerance.
    EXPECT_NEAR(mid, 16000.0f / 32768.0f / 2, 0.02f) << "left and right averaged";
}

TEST(AudioDeviceTest, NoUsableDriverMeansSilenceAndOneInfoLine) {
    // Override priority beats a driver named in the environment, which would otherwise decide the
    // outcome.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "no_such_driver", SDL_HINT_OVERRIDE);
    Log::Clear();
    {
        AudioService audio(kSounds);
        EXPECT_FALSE(audio.HasDevice());
        audio.PlayOneShot(audio.LoadClip("kill"));
        EXPECT_EQ(audio.PlayedCount(), 1);
    }
    EXPECT_EQ(Count(Severity::Info), 1);
    EXPECT_EQ(Count(Severity::Error), 0);
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, nullptr, SDL_HINT_OVERRIDE);
}

// SDL's dummy driver runs the real callback with no sound card.
TEST(AudioDeviceTest, DeviceMixesOneShotsAndListenerOffSilencesThem) {
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    {
        AudioService audio(kSounds);
        if (!audio.HasDevice()) GTEST_SKIP() << "no dummy audio driver";
        auto coin = audio.LoadClip("coin");
        for (int i = 0; i < 5; ++i) audio.PlayOneShot(coin, 0.8f);
        // SDL calls the mixing callback from its own thread, which may already have used up some
        // voices, so the play count is the steady number to check here.
        EXPECT_EQ(audio.PlayedCount(), 5);
        audio.SetListenerEnabled(false);
        // Switching the listener off must drop the voices already playing, not just refuse new
        // ones.
        EXPECT_EQ(audio.ActiveVoices(), 0);
        audio.PlayOneShot(coin);
        EXPECT_EQ(audio.ActiveVoices(), 0);
        EXPECT_EQ(audio.PlayedCount(), 5);
    }
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, nullptr, SDL_HINT_OVERRIDE);
}

}  // namespace
}  // namespace engine
