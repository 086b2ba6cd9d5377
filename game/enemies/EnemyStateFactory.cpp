/*
 * Maps the type names used in behaviour graphs to functions that build the matching state for a
 * guard. The returned factory looks a name up on each call and hands ownership of the new state to
 * the caller.
 */
#include "game/enemies/EnemyStateFactory.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "game/enemies/EnemyStateCheckPlace.h"
#include "game/enemies/EnemyStateDying.h"
#include "game/enemies/EnemyStateFollowing.h"
#include "game/enemies/EnemyStateLooking.h"
#include "game/enemies/EnemyStatePatroling.h"
#include "game/enemies/EnemyStateShooting.h"
#include "game/enemies/EnemyStateStanding.h"

namespace Vantor {

namespace {
// Gives every state type the same function signature, so one table can hold them all.
template <class T>
std::unique_ptr<engine::StateBehaviour> Make(GuardBody* guard) {
    return std::make_unique<T>(guard);
}

using Maker = std::unique_ptr<engine::StateBehaviour> (*)(GuardBody*);
const std::map<std::string, Maker>& Makers() {
    // Built on first use and shared by all guards. A new state needs an entry here, under the
    // exact name its graphs use.
    static const std::map<std::string, Maker> makers{
        {"EnemyStatePatroling", &Make<EnemyStatePatroling>},
        {"EnemyStateLooking", &Make<EnemyStateLooking>},
        {"EnemyStateStanding", &Make<EnemyStateStanding>},
        {"EnemyStateFollowing", &Make<EnemyStateFollowing>},
        {"EnemyStateShooting", &Make<EnemyStateShooting>},
        {"EnemyStateCheckPlace", &Make<EnemyStateCheckPlace>},
        {"EnemyStateDying", &Make<EnemyStateDying>},
    };
    return makers;
}
}  // namespace

// The factory keeps the bare guard pointer, so the guard must outlive it and the states it makes.
engine::BehaviourFactory MakeEnemyStateFactory(GuardBody* guard) {
    return [guard](const std::string& typeName) -> std::unique_ptr<engine::StateBehaviour> {
        auto it = Makers().find(typeName);
        // An unknown name yields null and is not logged here.
        return it == Makers().end() ? nullptr : it->second(guard);
    };
}

}  // namespace Vantor
