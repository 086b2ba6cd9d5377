/*
 * Carries progression, ad and resource events as structs in one variant, handed to a service
 * through Add after Initialize. The Name overloads turn the enums into text for writing out.
 */
#pragma once
#include <string>
#include <variant>

namespace sdk {

// The game-analytics service: progression, ad and resource events. A real binding implements
// GameAnalytics; SimulatedGameAnalytics writes the events to a file.

enum class GAProgressionStatus { Start, Complete, Fail };
enum class GAAdAction { Clicked, Show, FailedShow, RewardReceived };
enum class GAAdType { Undefined, Video, RewardedVideo, Playable, Interstitial, OfferWall, Banner };
enum class GAResourceFlowType { Source, Sink };

// Events hold their own copies of the strings, so they can outlive the caller's data.
struct GAProgressionEvent {
    GAProgressionStatus status;
    std::string progression01;
};

struct GAAdEvent {
    GAAdAction action;
    GAAdType adType;
    std::string adSdkName;
    std::string adPlacement;
};

struct GAResourceEvent {
    GAResourceFlowType flowType;
    std::string currency;
    float amount;
    std::string itemType;
    std::string itemId;
};

using GAEvent = std::variant<GAProgressionEvent, GAAdEvent, GAResourceEvent>;

class GameAnalytics {
public:
    virtual ~GameAnalytics() = default;
    virtual void Initialize() = 0;
    virtual void Add(const GAEvent& event) = 0;
};

// The results are string literals: the caller never frees them, and they stay valid for the whole
// run.
const char* Name(GAProgressionStatus v);
const char* Name(GAAdAction v);
const char* Name(GAAdType v);
const char* Name(GAResourceFlowType v);

}  // namespace sdk
