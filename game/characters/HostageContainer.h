#pragma once
#include <vector>

#include "engine/core/Component.h"

namespace Vantor {

class FollowerCharacter;

// On the Vantor: the hostages that joined it, in joining order. The Vantor adds them; a
// hostage's death takes it out.
class HostageContainer : public engine::Component {
public:
    std::vector<FollowerCharacter*> Hostages;
};

}  // namespace Vantor
