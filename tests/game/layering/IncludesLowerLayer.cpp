// Built as part of the characters layer: the stage and the model are below it.
#include "game/model/Player.h"
#include "game/stage/FollowCamera.h"
