#pragma once
#include "game/effects/ObjectActivator.h"

namespace Vantor {

class TweenedEnabled;
class TweenedDisabled;

// Every activation grows the node in from nothing; hiding shrinks it out when
// playDeacticateAnim is set, else hides it at once.
class TweenedObjectActivator : public ObjectActivator {
public:
    bool playDeacticateAnim = false;
    TweenedEnabled* tweenedEnabled = nullptr;
    TweenedDisabled* tweenedDisabled = nullptr;

    void Awake() override;
    void Activate() override;
    void Deactivate() override;
};

}  // namespace Vantor
