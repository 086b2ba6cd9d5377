#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "bot/BotControls.h"
#include "bot/LevelRecord.h"

namespace Vantor {
class EnemyController;
class VantorGame;
}  // namespace Vantor

namespace bot {

class GroundGrid;

// Plays the game as a player would: it reads what is on the screen and in the level (where the
// guards stand and look, their shields, the walls, the walkable ground) and answers only with
// taps and button presses. It plans routes that keep out of the vision cones, comes at
// shielded guards from behind, frees the hostages and takes the key before the last guard.
class AutoPlayer {
public:
    struct Config {
        std::optional<long> levels;    // stop after this many levels won
        int maxAttempts = 5;           // give up a level after this many lost attempts
        double stuckTimeout = 90;      // restart an attempt with no headway for this long (game seconds)
    };

    explicit AutoPlayer(Config config);
    ~AutoPlayer();

    // Called before every world step: looks, then maybe touches or presses.
    void Frame(BotControls& hands);

    bool Done() const { return done; }
    bool GaveUp() const { return gaveUp; }
    const std::string& Why() const { return why; }
    const std::vector<LevelRecord>& Records() const { return records; }

private:
    struct Order {
        bool pursuit = false;
        engine::Vec3 point{};
        engine::Ref<Vantor::EnemyController> guard;
        double at = -1e9;
    };

    void HandleScreens(BotControls& hands);
    void TrackAttempt(Vantor::VantorGame& game);
    void Play(Vantor::VantorGame& game, BotControls& hands);
    void EnsureGrid();
    // Cost of each cell: where guards see, by guards other than the target, and never near the
    // guard to be spared.
    void BuildRisk(Vantor::VantorGame& game, const Vantor::EnemyController* target,
                   const Vantor::EnemyController* spare);
    bool Sees(const Vantor::EnemyController& guard, engine::Vec3 p, float extraRange, float extraAngle) const;
    bool Alerted(const Vantor::EnemyController& guard) const;
    // Walks to cover out of the guard's sight and reach (a calm guard's reach is its sight; a
    // roused one follows a while); false when there is none.
    bool HideFrom(Vantor::VantorGame& game, Vantor::EnemyController& guard, BotControls& hands, bool calm);
    void WalkTowards(engine::Vec3 goal, const Vantor::VantorGame& game, BotControls& hands);
    void Tap(engine::Vec3 ground, BotControls& hands);
    std::optional<engine::Vec3> PursuitTap(const Vantor::VantorGame& g, const Vantor::EnemyController& aim) const;
    bool TapPointUsable(engine::Vec3 ground) const;
    void Finish(const std::string& reason, bool failed);

    Config config;
    bool done = false, gaveUp = false;
    std::string why;
    std::vector<LevelRecord> records;
    long levelsWon = 0;

    // The attempt being watched.
    engine::Ref<Vantor::VantorGame> game;
    double levelStart = 0;
    double progressAt = 0;
    int progress = -1;
    float lastHp = -1;
    bool attemptOver = false;
    bool restartWanted = false;
    std::map<const void*, bool> detecting;

    // Hands.
    bool fingerDown = false;
    engine::Vec2 fingerAt{};
    std::optional<engine::Vec2> dragTo;  // where the finger down slides to before it lifts
    double lastPress = -1e9;
    double idleSince = 0;
    double lastThink = -1e9;
    Order order;
    engine::Vec3 anchor{};      // where the Vantor was when it last made headway
    double anchorAt = 0;
    engine::Vec3 stillAt{};     // where the Vantor stands still, and since when
    double stillSince = 0;
    int sidesteps = 0;
    double boldUntil = -1;      // while stuck, routes ignore the cones for a moment
    engine::Vec3 pickup{};      // the key or hostage being fetched, and since when
    double pickupSince = 0;
    std::vector<engine::Vec3> givenUp;
    engine::Ref<Vantor::EnemyController> target;
    double targetSince = 0;

    // Planning.
    std::unique_ptr<GroundGrid> grid;
    engine::Ref<Vantor::VantorGame> gridGame;
    std::vector<float> risk;
    engine::Ref<Vantor::EnemyController> hideGuard;
    int hideCell = -1;
    bool hideCalm = false;
};

}  // namespace bot
