#pragma once
#include <string>

#include "engine/core/Log.h"

namespace sdk {

// Outbox trouble goes to the app's log as an error, naming the service.
inline auto LogOutboxProblem(std::string service) {
    return [service = std::move(service)](const std::string& problem) {
        engine::Log::Error(service + " - events are not recorded: " + problem);
    };
}

}  // namespace sdk
