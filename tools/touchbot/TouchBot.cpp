#include "tools/touchbot/TouchBot.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <random>

#include <nlohmann/json.hpp>

namespace tools {

namespace {

using nlohmann::json;

// Every button a screen of the game can show. The link buttons are safe to press: a headless
// run logs links instead of opening them.
constexpr const char* kButtons[] = {
    "AgreeButton",   "StartButton",         "CollectButton",          "ContinueButton",
    "NoThanksButton", "RestartLevelButton", "AudioButtonClickedButton", "OpenUpgradeScreenButton",
    "CloseUpgradeScreenButton", "ResetButton", "TermsOfUseButton",    "PrivacyPolicyButton",
};
// The flow's own buttons, pressed far more often so levels get won, collected and started.
constexpr const char* kFlowButtons[] = {"AgreeButton", "StartButton", "CollectButton", "NoThanksButton"};

constexpr float kScreenW = 540, kScreenH = 960;

double Round(double t) { return static_cast<double>(static_cast<long long>(t * 1000 + 0.5)) / 1000; }

}  // namespace

std::string TouchBotScript(std::uint64_t seed, double seconds) {
    std::mt19937_64 rng(seed);
    auto uniform = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); };
    auto pick = [&](int n) { return static_cast<int>(std::uniform_int_distribution<int>(0, n - 1)(rng)); };
    std::string out;
    auto emit = [&](json line) { out += line.dump() + "\n"; };

    double t = 0.1;
    while (t < seconds) {
        const int roll = pick(100);
        if (roll < 45) {
            emit({{"t", Round(t)}, {"tap_node", "Enemy_" + std::to_string(pick(8))}});
        } else if (roll < 65) {
            emit({{"t", Round(t)}, {"press", kFlowButtons[pick(std::size(kFlowButtons))]}});
        } else if (roll < 72) {
            emit({{"t", Round(t)}, {"press", kButtons[pick(std::size(kButtons))]}});
        } else if (roll < 82) {
            emit({{"t", Round(t)}, {"tap_world", {Round(uniform(-12, 12)), Round(uniform(-12, 12))}}});
        } else if (roll < 90) {
            // A drag: down, a few moves, up, a frame or more apart.
            double x = uniform(0, kScreenW), y = uniform(0, kScreenH);
            emit({{"t", Round(t)}, {"down", {Round(x), Round(y)}}});
            for (int i = 0, n = 1 + pick(4); i < n; ++i) {
                t += uniform(0.02, 0.15);
                x = std::clamp(x + uniform(-120, 120), 0.0, double(kScreenW));
                y = std::clamp(y + uniform(-120, 120), 0.0, double(kScreenH));
                emit({{"t", Round(t)}, {"move", {Round(x), Round(y)}}});
            }
            t += uniform(0.02, 0.1);
            emit({{"t", Round(t)}, {"up", {Round(x), Round(y)}}});
        } else if (roll < 96) {
            emit({{"t", Round(t)}, {"hold_world", {Round(uniform(-8, 8)), Round(uniform(-8, 8))}},
                  {"for", Round(uniform(0.2, 1.2))}});
        } else {
            emit({{"t", Round(t)}, {"pause", true}});
            t += uniform(0.05, 1.0);
            emit({{"t", Round(t)}, {"pause", false}});
        }
        t += uniform(0.05, 0.6);
    }
    return out;
}

}  // namespace tools
