// Must not compile: the bot's include root holds no runner/.
#include "runner/Session.h"
