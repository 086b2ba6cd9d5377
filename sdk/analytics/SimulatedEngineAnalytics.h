#pragma once
#include <filesystem>

#include "sdk/analytics/EngineAnalytics.h"
#include "sdk/outbox/JsonlOutbox.h"

namespace sdk {

// Appends every standard event to "analytics-engine.jsonl" in the given directory.
class SimulatedEngineAnalytics : public EngineAnalytics {
public:
    static constexpr const char* kFileName = "analytics-engine.jsonl";
    SimulatedEngineAnalytics(const std::filesystem::path& dataDir, JsonlOutbox::Clock clock);

    void Send(const StandardEvent& event) override;

private:
    JsonlOutbox outbox;
};

}  // namespace sdk
