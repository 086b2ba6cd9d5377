/*
 * Feeds clips of constant value to the mixer and checks the exact numbers in the buffers it fills.
 * Since each sample of a clip is equal, an output value shows directly which voices took part and
 * at what volume. Voices keep their position between Mix calls, so the order of plays and mixes
 * within a test matters.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/Mixer.h"

namespace engine {
namespace {

std::shared_ptr<const AudioClip> Constant(float value, size_t length) {
    auto clip = std::make_shared<AudioClip>();
    clip->samples.assign(length, value);
    return clip;
}

std::vector<float> MixFrames(Mixer& mixer, int frames, int channels = 2) {
    // The 99 filler shows up in the result if Mix leaves a value unwritten or adds to what was
    // there.
    std::vector<float> out(static_cast<size_t>(frames) * channels, 99.0f);
    mixer.Mix(out.data(), frames, channels);
    return out;
}

TEST(MixerTest, SilenceWithNothingPlaying) {
    Mixer mixer;
    for (float v : MixFrames(mixer, 64)) EXPECT_EQ(v, 0.0f);
}

TEST(MixerTest, OneShotsSumWithTheirVolumesOnEveryChannel) {
    Mixer mixer;
    mixer.Play(Constant(0.2f, 100), 1.0f);
    mixer.Play(Constant(0.4f, 50), 0.5f);
    auto out = MixFrames(mixer, 80);
    // 0.2 * 1.0 + 0.4 * 0.5 = 0.4. Output is interleaved, so frame n of the left channel sits at
    // index 2 * n.
    EXPECT_FLOAT_EQ(out[0], 0.4f);
    EXPECT_FLOAT_EQ(out[1], 0.4f);
    EXPECT_FLOAT_EQ(out[2 * 49], 0.4f);
    EXPECT_FLOAT_EQ(out[2 * 50], 0.2f) << "the shorter one has ended";
    EXPECT_EQ(mixer.ActiveVoices(), 1);
    out = MixFrames(mixer, 40);
    // The first buffer used 80 of the longer clip's 100 samples, so frames 0 to 19 still sound and
    // frame 20 is silent.
    EXPECT_FLOAT_EQ(out[2 * 19], 0.2f) << "continues where the last buffer stopped";
    EXPECT_FLOAT_EQ(out[2 * 20], 0.0f);
    EXPECT_EQ(mixer.ActiveVoices(), 0);
}

TEST(MixerTest, GlobalVolumeScalesAndLoudSumsClip) {
    Mixer mixer;
    mixer.SetGlobalVolume(0.5f);
    mixer.Play(Constant(0.3f, 10), 1.0f);
    EXPECT_FLOAT_EQ(MixFrames(mixer, 1, 1)[0], 0.15f);
    mixer.SetGlobalVolume(1.0f);
    for (int i = 0; i < 4; ++i) mixer.Play(Constant(0.9f, 10), 1.0f);
    // The first clip still has samples left, so the raw sum is 0.3 + 4 * 0.9 = 3.9, which is
    // limited to 1.
    EXPECT_FLOAT_EQ(MixFrames(mixer, 1, 1)[0], 1.0f);
}

TEST(MixerTest, BusyVoicesMakeRoomForTheNewest) {
    Mixer mixer;
    mixer.Play(Constant(0.5f, 1000), 1.0f);
    // Together with the loud clip this is one play more than there are voices.
    for (int i = 0; i < Mixer::kMaxVoices; ++i) mixer.Play(Constant(0.01f, 1000), 1.0f);
    EXPECT_EQ(mixer.ActiveVoices(), Mixer::kMaxVoices);
    EXPECT_NEAR(MixFrames(mixer, 1, 1)[0], 0.01f * Mixer::kMaxVoices, 1e-5f) << "the oldest, loud one went";
}

TEST(MixerTest, EmptyOrSilentPlaysAreIgnored) {
    Mixer mixer;
    mixer.Play(nullptr, 1.0f);
    mixer.Play(Constant(0.5f, 0), 1.0f);
    mixer.Play(Constant(0.5f, 10), 0.0f);
    EXPECT_EQ(mixer.ActiveVoices(), 0);
}

}  // namespace
}  // namespace engine
