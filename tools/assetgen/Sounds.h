#pragma once
#include <functional>
#include <string>
#include <vector>

namespace assetgen {

constexpr int kSampleRate = 44100;

struct Sound {
    std::string name;  // file name under Sounds/, without .wav
    std::function<std::vector<float>()> synth;
};

// kill, shot, click, coin: mono, -1..1, at kSampleRate, under half a second each.
const std::vector<Sound>& Sounds();
// 16-bit PCM mono.
bool WriteWav(const std::string& path, const std::vector<float>& samples);

}  // namespace assetgen
