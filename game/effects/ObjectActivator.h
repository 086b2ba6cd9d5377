#pragma once
#include "engine/core/Component.h"

namespace Vantor {

// Shows and hides a button or panel; the panels that own buttons call these on them.
class ObjectActivator : public engine::Component {
public:
    virtual void Activate() = 0;
    virtual void Deactivate() = 0;
};

}  // namespace Vantor
