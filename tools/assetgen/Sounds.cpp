/*
 * Synthesises the game's sound effects as float samples and writes them as WAV files. Each synth
 * function fills a zeroed buffer sample by sample from decaying sines, some with noise, and passes
 * it to Finish, which sets the loudness and fades the ends. Levels inside a synth are therefore
 * relative to one another; the peak is set by the number given to Finish. WriteWav is independent
 * of the synths and takes samples in -1..1.
 */
#include "Sounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace assetgen {

namespace {

constexpr float kTau = 6.28318531f;

// Fixed seed: the same files come out of every run, so regenerated assets do not churn.
struct Noise {
    // Must not be zero: the shifts and xors in Next would then return zero forever.
    uint32_t state = 0x9e3779b9u;
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // Dividing by 2^31 maps the 32-bit state to 0..2, and subtracting 1 centres it on zero.
        return static_cast<float>(state) / 2147483648.0f - 1.0f;
    }
};

std::vector<float> Buffer(float seconds) { return std::vector<float>(static_cast<size_t>(seconds * kSampleRate)); }
float TimeOf(size_t i) { return static_cast<float>(i) / kSampleRate; }

// Peak to `level`, with short fades so the ends do not click.
std::vector<float> Finish(std::vector<float> s, float level) {
    float peak = 0;
    for (float v : s) peak = std::max(peak, std::abs(v));
    // A silent buffer has no peak to divide by and is left as it is.
    if (peak > 0)
        for (float& v : s) v *= level / peak;
    // 22 samples in, about half a millisecond, and 220 out, about 5. The first and last samples
    // become exactly zero.
    size_t fadeIn = kSampleRate / 2000, fadeOut = kSampleRate / 200;
    for (size_t i = 0; i < fadeIn && i < s.size(); ++i) s[i] *= static_cast<float>(i) / fadeIn;
    for (size_t i = 0; i < fadeOut && i < s.size(); ++i) s[s.size() - 1 - i] *= static_cast<float>(i) / fadeOut;
    return s;
}

// The Vantor's kill: a low thump that drops in pitch under a short noisy smack.
std::vector<float> Kill() {
    auto s = Buffer(0.28f);
    Noise noise;
    float phase = 0, low = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        float t = TimeOf(i);
        float freq = 45.0f + 150.0f * std::exp(-t * 22.0f);
        // The pitch falls from 195 Hz towards 45, so phase is summed step by step; computing it as
        // freq * t would bend the pitch wrongly.
        phase += kTau * freq / kSampleRate;
        float body = std::sin(phase) * std::exp(-t * 13.0f);
        // A one-pole low-pass: low moves a quarter of the way to the new noise value, dulling the
        // hiss.
        low += 0.25f * (noise.Next() - low);
        float smack = low * std::exp(-t * 55.0f) * 0.9f;
        // tanh rounds off loud peaks smoothly, where a hard clip would sound harsh.
        s[i] = std::tanh(1.8f * (body + smack));
    }
    return Finish(s, 0.9f);
}

// A guard's gunshot: a crack, then a noise burst that darkens as it decays fast.
std::vector<float> Shot() {
    auto s = Buffer(0.34f);
    Noise noise;
    float filtered = 0, phase = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        float t = TimeOf(i);
        float n = noise.Next();
        // The filter step shrinks from 0.68 towards 0.08, so later noise loses its high
        // frequencies.
        float cutoff = 0.08f + 0.6f * std::exp(-t * 18.0f);
        filtered += cutoff * (n - filtered);
        float burst = filtered * std::exp(-t * 16.0f);
        // Unfiltered noise that has dropped to about 7% after 10 ms, leaving just the attack.
        float crack = n * std::exp(-t * 260.0f);
        phase += kTau * 85.0f / kSampleRate;
        float thump = std::sin(phase) * std::exp(-t * 30.0f) * 0.3f;
        s[i] = std::tanh(1.5f * (1.4f * burst + crack + thump));
    }
    return Finish(s, 0.95f);
}

// A button: a very short, bright tick.
std::vector<float> Click() {
    auto s = Buffer(0.05f);
    for (size_t i = 0; i < s.size(); ++i) {
        float t = TimeOf(i);
        s[i] = (std::sin(kTau * 1750.0f * t) + 0.35f * std::sin(kTau * 3500.0f * t)) * std::exp(-t * 110.0f);
    }
    return Finish(s, 0.6f);
}

// Gems: two rising bell notes (B5 then E6).
std::vector<float> Coin() {
    auto s = Buffer(0.42f);
    auto bell = [](float f, float t, float decay) {
        // Before its start a note has negative t, where the decay would grow instead of fade.
        if (t < 0) return 0.0f;
        return (std::sin(kTau * f * t) + 0.3f * std::sin(kTau * 2 * f * t) + 0.12f * std::sin(kTau * 3 * f * t)) *
               std::exp(-t * decay);
    };
    const float second = 0.075f;
    for (size_t i = 0; i < s.size(); ++i) {
        float t = TimeOf(i);
        // The first note is damped quickly once the second begins. The extra factor is 1 at that
        // moment, so the two branches meet without a click.
        float first = t < second ? bell(987.77f, t, 18.0f) : bell(987.77f, t, 18.0f) * std::exp(-(t - second) * 60.0f);
        s[i] = first + bell(1318.51f, t - second, 8.5f);
    }
    return Finish(s, 0.7f);
}

// WAV is little-endian; writing byte by byte keeps the file the same on any host.
void Put16(std::ofstream& out, uint16_t v) { out.put(static_cast<char>(v & 255)).put(static_cast<char>(v >> 8)); }
void Put32(std::ofstream& out, uint32_t v) {
    Put16(out, static_cast<uint16_t>(v & 0xffff));
    Put16(out, static_cast<uint16_t>(v >> 16));
}

}  // namespace

const std::vector<Sound>& Sounds() {
    static const std::vector<Sound> sounds = {{"kill", Kill}, {"shot", Shot}, {"click", Click}, {"coin", Coin}};
    return sounds;
}

bool WriteWav(const std::string& path, const std::vector<float>& samples) {
    std::ofstream out(path, std::ios::binary);
    if (!out) return false;
    uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: a 44-byte header less 8 is 36, plus the
    // samples.
    Put32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, 1);  // mono
    Put32(out, kSampleRate);
    // Bytes per second, then bytes per sample frame, then bits per sample; the three must agree if
    // the format changes.
    Put32(out, kSampleRate * 2);
    Put16(out, 2);
    Put16(out, 16);
    out.write("data", 4);
    Put32(out, dataBytes);
    // Clamping comes before scaling, so a sample beyond 1 stops at 32767 instead of wrapping to a
    // negative value.
    for (float v : samples) Put16(out, static_cast<uint16_t>(static_cast<int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767))));
    return static_cast<bool>(out);
}

}  // namespace assetgen
