#pragma once

namespace sdk {
class AdMediation;
class GameAnalytics;
class EngineAnalytics;
class SocialSdk;
}  // namespace sdk

namespace Vantor {

// The third-party services of this run, set once by whoever assembles the app; the services'
// components take them when they wake. Null: the service is absent and its reports go nowhere.
struct Sdks {
    static inline sdk::AdMediation* mediation = nullptr;
    static inline sdk::GameAnalytics* gameAnalytics = nullptr;
    static inline sdk::EngineAnalytics* engineAnalytics = nullptr;
    static inline sdk::SocialSdk* social = nullptr;
};

}  // namespace Vantor
