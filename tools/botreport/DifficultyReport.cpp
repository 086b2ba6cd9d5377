/*
 * Turns the bot's run records into a difficulty report. Summarise folds the runs of one level into
 * a LevelSummary, and Table and Chart each take the list of summaries, one giving Markdown text
 * and the other a PNG. The summaries hold 0-based level indexes, and 1 is added only when a level
 * number is shown. The chart is four panels that share one drawing routine and differ in title,
 * unit, colour and the value they read.
 */
#include "tools/botreport/DifficultyReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <sstream>

#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"

namespace botreport {

using engine::Color;
using engine::Vec2;

// The double fields hold sums during the loop and become means only at the end. A won run adds one
// won attempt however many it took: a single run won on its third attempt gives 1 of 3, a win rate
// of 33%.
LevelSummary Summarise(int level, const std::vector<bot::LevelRecord>& runs) {
    LevelSummary s;
    s.level = level;
    for (const bot::LevelRecord& r : runs) {
        ++s.runs;
        s.attempts += r.attempts;
        s.timesSeen += r.timesSeen;
        s.damage += r.damage;
        // Time, hostages and keys count for won runs only, while attempts, sightings and damage
        // count for all runs.
        if (r.won) {
            ++s.runsWon;
            ++s.attemptsWon;
            s.secondsToWin += r.seconds;
            s.hostagesSaved += r.hostagesSaved;
            s.hostages += r.hostages;
            s.keysTaken += r.keysTaken;
            s.keys += r.keys;
        }
    }
    // With no win the time stays 0, which the table and chart show as 0 and not as missing.
    if (s.runsWon) s.secondsToWin /= s.runsWon;
    if (s.runs) {
        s.timesSeen /= s.runs;
        s.damage /= s.runs;
    }
    return s;
}

std::string Table(const std::vector<LevelSummary>& levels, int seeds) {
    std::ostringstream out;
    out << "# Difficulty by level\n\nThe bot played each level with " << seeds
        << " seeds. Win rate: attempts won of attempts made. Time to win: game seconds from the first attempt "
           "to the last guard, failed attempts included. Times seen and damage: per run, all attempts. Hostages "
           "and keys: taken of those there were, over the runs won. Level numbers count from 1, as players see "
           "them; level indexes count from 0, as the profile, the level files and the checker store them "
           "(level number 31 is index 30); the map is the level's file, Levels/<level index>.\n\n";
    out << "| Level number | Map | Runs won | Attempts | Win rate | Time to win (s) | Times seen | Damage taken | Hostages | Keys |\n";
    out << "|---:|---|---:|---:|---:|---:|---:|---:|---:|---:|\n";
    // snprintf cuts a row that would not fit here, so a new column may need a larger buffer.
    char row[256];
    for (const LevelSummary& s : levels) {
        std::snprintf(row, sizeof row, "| %d | Levels/%d | %d/%d | %d | %.0f%% | %.1f | %.1f | %.0f | %d/%d | %d/%d |\n", s.level + 1,
                      s.level, s.runsWon, s.runs, s.attempts, 100.0 * s.WinRate(), s.secondsToWin, s.timesSeen, s.damage,
                      s.hostagesSaved, s.hostages, s.keysTaken, s.keys);
        out << row;
    }
    return out.str();
}

namespace {

const Color kBack{0.08f, 0.09f, 0.12f, 1};
const Color kGrid{0.25f, 0.27f, 0.33f, 1};
const Color kText{0.9f, 0.92f, 0.95f, 1};
const Color kMuted{0.6f, 0.63f, 0.7f, 1};

struct Panel {
    const char* title;
    const char* unit;
    Color bar;
    // Picks the number to plot from a summary, already in the panel's unit.
    std::function<double(const LevelSummary&)> value;
    double fixedMax = 0;  // 0: from the data
};

// Whole numbers and those from 100 up lose their decimals: 25 gives "25", 2.5 gives "2.5" and
// 137.5 gives "138".
std::string Number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, v >= 100 || v == std::floor(v) ? "%.0f" : "%.1f", v);
    return text;
}

// Keeps axis marks on round numbers: 1, 2 or 5 times a power of ten.
double NiceMax(double v) {
    // Zero has no logarithm, and DrawPanel divides by the result, so an all-zero panel gets an
    // axis up to 1.
    if (v <= 0) return 1;
    // The power of ten at or below v. For 37 it is 10, the steps tried are 10, 20 and 50, and 50
    // is returned.
    double p = std::pow(10.0, std::floor(std::log10(v)));
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (v <= m * p) return m * p;
    // A fallback for when rounding in log10 or pow leaves v just above the last step.
    return 10 * p;
}

void DrawPanel(engine::Renderer& r, const Panel& panel, const std::vector<LevelSummary>& levels, engine::Rect box) {
    r.Text(panel.title, {box.x, box.y + 14}, 20, kText, engine::Align::Left, true);
    // The margins hold the text: 56 on the left for axis marks, 36 above for the title and 34
    // below for the level numbers.
    engine::Rect plot{box.x + 56, box.y + 36, box.w - 70, box.h - 70};
    double top = panel.fixedMax;
    if (top <= 0) {
        for (auto& l : levels) top = std::max(top, panel.value(l));
        top = NiceMax(top);
    }
    for (int k = 0; k <= 4; ++k) {
        // Screen y grows downwards, so mark k is measured up from the bottom edge: 0 is the base
        // line and 4 the top.
        float y = plot.y + plot.h - plot.h * k / 4.0f;
        r.Line({plot.x, y}, {plot.x + plot.w, y}, 1, kGrid);
        r.Text(Number(top * k / 4.0) + panel.unit, {plot.x - 8, y}, 13, kMuted, engine::Align::Right);
    }
    // At least 1, so an empty list does not divide by zero below.
    size_t n = std::max<size_t>(1, levels.size());
    float slot = plot.w / static_cast<float>(n);
    // Bars take 70% of their slot, but stay at least 2 wide when there are many levels.
    float width = std::max(2.0f, slot * 0.7f);
    for (size_t i = 0; i < levels.size(); ++i) {
        // The share of the axis, held within 0 to 1 so that a bar cannot leave the plot.
        double v = std::clamp(panel.value(levels[i]) / top, 0.0, 1.0);
        float h = static_cast<float>(v) * plot.h;
        float x = plot.x + slot * static_cast<float>(i) + (slot - width) / 2;
        r.FillRect({x, plot.y + plot.h - h, width, h}, panel.bar);
        // Every level's number when they fit, else every fifth.
        if (n <= 20 || (i + 1) % 5 == 0 || i == 0)
            r.Text(std::to_string(levels[i].level + 1), {x + width / 2, plot.y + plot.h + 12}, 12, kMuted,
                   engine::Align::Center);
    }
    r.Text("level number", {plot.x + plot.w, plot.y + plot.h + 26}, 12, kMuted, engine::Align::Right);
}

}  // namespace

bool Chart(const std::vector<LevelSummary>& levels, const std::filesystem::path& png,
           const std::filesystem::path& assetsDir, std::string& error) {
    const int width = 1000, height = 1100;
    auto target = engine::RenderTarget::CreateHeadless(width, height);
    if (!target) {
        error = "cannot make a drawing surface";
        return false;
    }
    // The renderer is given the target by reference, so target is declared first and outlives it.
    engine::Renderer r(*target, assetsDir.string());
    r.BeginFrame(kBack);
    r.Text("Vantor: how hard each level is for the bot", {30, 30}, 26, kText, engine::Align::Left, true);
    // Only the win rate fixes its axis, at 100. The others leave fixedMax at 0 and scale to their
    // largest value.
    const Panel panels[] = {
        {"Win rate (attempts won of attempts made)", "%", {0.35f, 0.8f, 0.45f, 1},
         [](const LevelSummary& s) { return 100.0 * s.WinRate(); }, 100},
        {"Time to win (game seconds)", "", {0.35f, 0.6f, 0.95f, 1}, [](const LevelSummary& s) { return s.secondsToWin; }},
        {"Times seen (per run)", "", {0.95f, 0.75f, 0.3f, 1}, [](const LevelSummary& s) { return s.timesSeen; }},
        {"Damage taken (hit points per run)", "", {0.92f, 0.38f, 0.35f, 1},
         [](const LevelSummary& s) { return s.damage; }},
    };
    // 80 is the 60 above the panels plus 20 below: each panel is 255 high and the last ends at
    // 1080 of 1100.
    float y = 60, h = (height - 80) / 4.0f;
    for (const Panel& p : panels) {
        DrawPanel(r, p, levels, {30, y, width - 60.0f, h});
        y += h;
    }
    r.EndFrame();
    if (!r.SavePng(png.string())) {
        error = "cannot write " + png.string();
        return false;
    }
    return true;
}

}  // namespace botreport
