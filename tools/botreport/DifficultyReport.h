#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "bot/LevelRecord.h"

namespace botreport {

// What the bot's runs of one level add up to.
struct LevelSummary {
    int level = 0;  // 0-based
    int runs = 0;
    int runsWon = 0;
    int attempts = 0;
    int attemptsWon = 0;
    double secondsToWin = 0;  // mean over the runs won
    double timesSeen = 0;     // mean per run
    double damage = 0;        // mean per run
    int hostagesSaved = 0, hostages = 0;  // summed over the runs won
    int keysTaken = 0, keys = 0;
    double WinRate() const { return attempts ? static_cast<double>(attemptsWon) / attempts : 0.0; }
};

LevelSummary Summarise(int level, const std::vector<bot::LevelRecord>& runs);
// A Markdown table, one row per level.
std::string Table(const std::vector<LevelSummary>& levels, int seeds);
// Four bar charts over the levels (win rate, time to win, times seen, damage taken) as a PNG.
// False, with `error` set, when it cannot be drawn or written.
bool Chart(const std::vector<LevelSummary>& levels, const std::filesystem::path& png,
           const std::filesystem::path& assetsDir, std::string& error);

}  // namespace botreport
