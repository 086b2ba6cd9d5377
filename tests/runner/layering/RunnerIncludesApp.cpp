// Must not compile: the runner's include root holds no app/.
#include "app/Window.h"
