#pragma once

namespace bot {

// How one level went for the bot, over all its attempts.
struct LevelRecord {
    int level = 0;         // 0-based index
    int attempts = 0;      // attempts started, the winning one included
    bool won = false;
    double seconds = 0;    // game time from the first attempt's start to the last guard's fall
    int timesSeen = 0;     // detections started by any guard, over all attempts
    float damage = 0;      // hit points lost, over all attempts
    // Of the winning attempt: hostages saved of those there were, keys taken of those there were.
    int hostagesSaved = 0, hostages = 0;
    int keysTaken = 0, keys = 0;
};

}  // namespace bot
