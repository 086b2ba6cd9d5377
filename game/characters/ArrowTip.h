#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Vantor {

// The arrow head at the end of the drawn path. It sits on a child of the Vantor but stays
// fixed in the world: after every frame's updates it goes back to its spot and direction.
class ArrowTip : public engine::Component {
public:
    engine::Vec3 pos{};
    engine::Vec3 dir{};

    void Show(engine::Vec3 position, engine::Vec3 direction);
    void Hide();
    bool Visible() const;
    void LateUpdate() override { Place(); }

private:
    void Place();
};

}  // namespace Vantor
