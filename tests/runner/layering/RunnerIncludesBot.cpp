// Compiles: the runner sees the bot (and the game) below it.
#include "bot/BotHands.h"
#include "runner/Session.h"
