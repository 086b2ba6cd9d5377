// Built as part of the characters layer: the level run is above it, so this must not compile.
#include "game/run/VantorGame.h"
