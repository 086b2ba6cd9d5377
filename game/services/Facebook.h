#pragma once
#include "engine/core/Component.h"

namespace sdk {
class SocialSdk;
}

namespace Vantor {

// Starts the social SDK once and reports every app activation to it: the first after a
// successful start, then each return from the background.
class Facebook : public engine::Component {
public:
    sdk::SocialSdk* social = nullptr;  // null: Sdks::social at Awake

    void Awake() override;
    void OnApplicationPause(bool paused) override;
    void InitCallback();
};

}  // namespace Vantor
