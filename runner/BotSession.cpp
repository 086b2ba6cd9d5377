/*
 * Couples an optional autoplay bot to a run: when options ask for one, it is built once and driven
 * frame by frame through hands that press buttons with PressButton. Without a bot, Frame does
 * nothing, Done stays false and Report returns the status untouched.
 */
#include "runner/BotSession.h"

#include <iostream>

#include "bot/AutoPlayer.h"
#include "runner/ButtonPress.h"

namespace runner {

BotSession::BotSession(const Options& options) : hands(PressButton) {
    if (!options.bot) return;
    bot::AutoPlayer::Config config;
    config.levels = options.botLevels;
    player = std::make_unique<bot::AutoPlayer>(config);
}

BotSession::~BotSession() = default;

void BotSession::Frame() {
    if (player) player->Frame(hands);
}

bool BotSession::Done() const { return player && player->Done(); }

int BotSession::Report(int status, std::vector<bot::LevelRecord>* records) const {
    if (!player) return status;
    if (records) {
        *records = player->Records();
        return player->GaveUp() && status == 0 ? 1 : status;
    }
    for (const bot::LevelRecord& r : player->Records()) std::cout << bot::BotSummary(r) << "\n";
    std::cout << "bot: " << (player->Done() ? player->Why() : std::string("stopped by the run's limit")) << "\n";
    // Giving up turns a status of 0 into 1; one that already tells of a failure is kept.
    return player->GaveUp() && status == 0 ? 1 : status;
}

}  // namespace runner
