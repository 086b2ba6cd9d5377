#pragma once
#include <filesystem>

#include "sdk/outbox/JsonlOutbox.h"
#include "sdk/social/SocialSdk.h"

namespace sdk {

// Appends each app activation to "social.jsonl" in the given directory. Init succeeds at once
// and calls back before it returns.
class SimulatedSocial : public SocialSdk {
public:
    static constexpr const char* kFileName = "social.jsonl";
    SimulatedSocial(const std::filesystem::path& dataDir, JsonlOutbox::Clock clock);

    void Init(std::function<void()> onInitComplete) override;
    bool IsInitialized() const override { return initialised; }
    void ActivateApp() override;

private:
    JsonlOutbox outbox;
    bool initialised = false;
};

}  // namespace sdk
