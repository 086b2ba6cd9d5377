/*
 * Turns each standard event into a name and a JSON object of fields, then appends both to the
 * outbox, which adds the sequence number and time. Send picks the matching ToLine overload through
 * std::visit, so the variant's type decides the conversion.
 */
#include "sdk/analytics/SimulatedEngineAnalytics.h"

#include "sdk/outbox/OutboxProblem.h"

namespace sdk {

using nlohmann::json;

SimulatedEngineAnalytics::SimulatedEngineAnalytics(const std::filesystem::path& dataDir, JsonlOutbox::Clock clock)
    : outbox(dataDir / kFileName, std::move(clock), LogOutboxProblem("EngineAnalytics")) {}

namespace {

// Arguments that were not given are left out of the line.
void Optional(json& fields, const char* key, const std::optional<std::string>& value) {
    // An empty string that was given is still written; only a missing value drops the key.
    if (value) fields[key] = *value;
}

// The overloads share one return type because std::visit requires it. A variant type without an
// overload here does not compile.
struct ToLine {
    std::pair<const char*, json> operator()(const LevelEvent& e) const {
        const char* name = e.type == LevelEventType::Start      ? "level_start"
                           : e.type == LevelEventType::Complete ? "level_complete"
                                                                : "level_fail";
        return {name, {{"level_index", e.levelIndex}}};
    }
    std::pair<const char*, json> operator()(const TutorialCompleteEvent& e) const {
        // Starts as an explicit object so that an event without an id writes {} and not null.
        json fields = json::object();
        Optional(fields, "tutorial_id", e.tutorialId);
        return {"tutorial_complete", fields};
    }
    std::pair<const char*, json> operator()(const AdEvent& e) const {
        // Indexed by the enum's value, so Complete, the third enumerator, gives "ad_complete".
        // Reordering either side would mislabel events.
        static const char* names[] = {"ad_offer", "ad_start", "ad_complete", "ad_skip"};
        json fields = {{"rewarded", e.rewarded}};
        Optional(fields, "network", e.network);
        Optional(fields, "placement_id", e.placementId);
        return {names[static_cast<int>(e.type)], fields};
    }
    std::pair<const char*, json> operator()(const ItemEvent& e) const {
        // The amount is stored as a floating-point number, so 5 is written as 5.0.
        json fields = {{"currency_type", e.currencyType == AcquisitionType::Soft ? "soft" : "premium"},
                       {"transaction_context", e.transactionContext},
                       {"amount", static_cast<double>(e.amount)},
                       {"item_id", e.itemId}};
        Optional(fields, "item_type", e.itemType);
        Optional(fields, "level", e.level);
        Optional(fields, "transaction_id", e.transactionId);
        return {e.type == ItemEventType::Spent ? "item_spent" : "item_acquired", fields};
    }
};

}  // namespace

// Completing level 3 arrives here as "level_complete" with the fields {"level_index":3}.
void SimulatedEngineAnalytics::Send(const StandardEvent& event) {
    auto [name, fields] = std::visit(ToLine{}, event);
    outbox.Append(name, fields);
}

}  // namespace sdk
