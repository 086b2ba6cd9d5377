#pragma once
#include <filesystem>

#include "sdk/analytics/GameAnalytics.h"
#include "sdk/outbox/JsonlOutbox.h"

namespace sdk {

// Appends every event to "analytics-ga.jsonl" in the given directory. Like the real service it
// takes events only after Initialize; earlier ones are dropped with a warning.
class SimulatedGameAnalytics : public GameAnalytics {
public:
    static constexpr const char* kFileName = "analytics-ga.jsonl";
    SimulatedGameAnalytics(const std::filesystem::path& dataDir, JsonlOutbox::Clock clock);

    void Initialize() override;
    void Add(const GAEvent& event) override;
    bool Initialised() const { return initialised; }

private:
    JsonlOutbox outbox;
    bool initialised = false;
};

}  // namespace sdk
