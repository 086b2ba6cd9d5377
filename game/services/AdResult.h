#pragma once
#include <optional>
#include <string>

#include "game/services/AdStatus.h"

namespace Vantor {

// What a video request gets back: the status, and for Failed the network's description.
struct AdResult {
    AdStatus Status;
    std::optional<std::string> Error;

    AdResult(AdStatus status, std::optional<std::string> error) : Status(status), Error(std::move(error)) {}
};

}  // namespace Vantor
