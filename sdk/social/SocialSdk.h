#pragma once
#include <functional>

namespace sdk {

// The social service: started once, then told of every app activation. A real binding
// implements SocialSdk; SimulatedSocial writes the reports to a file.
class SocialSdk {
public:
    virtual ~SocialSdk() = default;
    virtual void Init(std::function<void()> onInitComplete) = 0;
    virtual bool IsInitialized() const = 0;
    virtual void ActivateApp() = 0;
};

}  // namespace sdk
