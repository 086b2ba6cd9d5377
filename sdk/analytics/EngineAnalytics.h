/*
 * Describes each standard event as a plain struct and joins them in one variant, so a service
 * needs a single Send for all of them. A new event type has to join the variant and be handled by
 * each visitor over it.
 */
#pragma once
#include <optional>
#include <string>
#include <variant>

namespace sdk {

// The engine's analytics service and its standard events. A real binding implements
// EngineAnalytics; SimulatedEngineAnalytics writes the events to a file.

enum class LevelEventType { Start, Complete, Fail };
// SimulatedEngineAnalytics uses these values as indexes into its table of names, so the order here
// and there must match.
enum class AdEventType { Offer, Start, Complete, Skip };
enum class ItemEventType { Spent, Acquired };
enum class AcquisitionType { Soft, Premium };

struct LevelEvent {
    LevelEventType type;
    int levelIndex;
};

// An empty optional means the argument was not given, which differs from an empty string.
struct TutorialCompleteEvent {
    std::optional<std::string> tutorialId;
};

struct AdEvent {
    AdEventType type;
    bool rewarded;
    std::optional<std::string> network;
    std::optional<std::string> placementId;
};

struct ItemEvent {
    ItemEventType type;
    AcquisitionType currencyType;
    std::string transactionContext;
    float amount;
    std::string itemId;
    std::optional<std::string> itemType;
    std::optional<std::string> level;
    std::optional<std::string> transactionId;
};

using StandardEvent = std::variant<LevelEvent, TutorialCompleteEvent, AdEvent, ItemEvent>;

class EngineAnalytics {
public:
    virtual ~EngineAnalytics() = default;
    virtual void Send(const StandardEvent& event) = 0;
};

}  // namespace sdk
