#pragma once
#include <vector>

#include "engine/core/Component.h"

namespace Vantor {

class HostageController;

// The Vantor's list of the hostages that joined it, in joining order.
class HostageContainer : public engine::Component {
public:
    std::vector<HostageController*> Hostages;
};

}  // namespace Vantor
