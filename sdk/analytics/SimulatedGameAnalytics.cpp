/*
 * Converts game-analytics events to named JSON objects and appends them to the outbox once
 * Initialize has been called. Add visits the variant with ToLine, which spells the enums through
 * the Name overloads, so their texts become part of the file format.
 */
#include "sdk/analytics/SimulatedGameAnalytics.h"

#include "engine/core/Log.h"
#include "sdk/outbox/OutboxProblem.h"

namespace sdk {

using nlohmann::json;

// There is no default case, so a compiler can warn when a new enumerator is left out. The last
// return covers values outside the enum.
const char* Name(GAProgressionStatus v) {
    switch (v) {
        case GAProgressionStatus::Start: return "Start";
        case GAProgressionStatus::Complete: return "Complete";
        case GAProgressionStatus::Fail: return "Fail";
    }
    return "Undefined";
}

const char* Name(GAAdAction v) {
    switch (v) {
        case GAAdAction::Clicked: return "Clicked";
        case GAAdAction::Show: return "Show";
        case GAAdAction::FailedShow: return "FailedShow";
        case GAAdAction::RewardReceived: return "RewardReceived";
    }
    return "Undefined";
}

const char* Name(GAAdType v) {
    switch (v) {
        case GAAdType::Undefined: return "Undefined";
        case GAAdType::Video: return "Video";
        case GAAdType::RewardedVideo: return "RewardedVideo";
        case GAAdType::Playable: return "Playable";
        case GAAdType::Interstitial: return "Interstitial";
        case GAAdType::OfferWall: return "OfferWall";
        case GAAdType::Banner: return "Banner";
    }
    return "Undefined";
}

// Anything other than Source reads as "Sink", so a third flow type would need its own branch.
const char* Name(GAResourceFlowType v) { return v == GAResourceFlowType::Source ? "Source" : "Sink"; }

SimulatedGameAnalytics::SimulatedGameAnalytics(const std::filesystem::path& dataDir, JsonlOutbox::Clock clock)
    : outbox(dataDir / kFileName, std::move(clock), LogOutboxProblem("GameAnalytics")) {}

// Writes nothing to the file and can be repeated without effect.
void SimulatedGameAnalytics::Initialize() { initialised = true; }

namespace {

// Every field is always written, even an empty string, unlike the optional fields of the engine's
// events.
struct ToLine {
    std::pair<const char*, json> operator()(const GAProgressionEvent& e) const {
        return {"progression", {{"status", Name(e.status)}, {"progression01", e.progression01}}};
    }
    std::pair<const char*, json> operator()(const GAAdEvent& e) const {
        return {"ad",
                {{"action", Name(e.action)},
                 {"adType", Name(e.adType)},
                 {"adSdkName", e.adSdkName},
                 {"adPlacement", e.adPlacement}}};
    }
    std::pair<const char*, json> operator()(const GAResourceEvent& e) const {
        return {"resource",
                {{"flowType", Name(e.flowType)},
                 {"currency", e.currency},
                 {"amount", static_cast<double>(e.amount)},
                 {"itemType", e.itemType},
                 {"itemId", e.itemId}}};
    }
};

}  // namespace

// The event is converted before the check so that the warning can name it. A dropped event never
// reaches the outbox and so uses up no sequence number.
void SimulatedGameAnalytics::Add(const GAEvent& event) {
    auto [name, fields] = std::visit(ToLine{}, event);
    if (!initialised) {
        engine::Log::Warning(std::string("GameAnalytics - ") + name + " event before Initialize, dropped");
        return;
    }
    outbox.Append(name, fields);
}

}  // namespace sdk
