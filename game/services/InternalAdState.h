#pragma once

namespace Vantor {

// The video in progress, as the back end tracks it between the network's notices.
struct InternalAdState {
    bool Rewarded = false;
    bool Failed = false;
};

}  // namespace Vantor
