#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Vantor {

// The press-down feel of a button: shrink a little while held, back on release.
class ButtonBump : public engine::Component {
public:
    static constexpr engine::Vec3 DownScale{0.9f, 0.9f, 1.0f};

    void PlayButtonDown();
    void PlayButtonUp();
    void OnDestroy() override;

private:
    void ScaleTo(engine::Vec3 scale);
};

}  // namespace Vantor
