#pragma once
#include <memory>
#include <vector>

#include "bot/BotHands.h"
#include "bot/LevelRecord.h"
#include "runner/Options.h"

namespace bot {
class AutoPlayer;
}

namespace runner {

// --bot: the bot and the hands it plays with, for the length of a run.
class BotSession {
public:
    explicit BotSession(const Options& options);
    ~BotSession();
    void Frame();
    bool Done() const;
    // The run's status with the bot's say added: what it did per level, on standard output, or
    // into `records` when given.
    int Report(int status, std::vector<bot::LevelRecord>* records) const;

private:
    bot::BotHands hands;
    std::unique_ptr<bot::AutoPlayer> player;
};

}  // namespace runner
