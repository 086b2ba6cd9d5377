/*
 * Gives scene names as compile-time constants, so callers need not repeat the literals.
 */
#pragma once

namespace Vantor {

struct Scenes {
    static constexpr const char* ConsentScene = "ConsentScene";
    static constexpr const char* BootScene = "BootScene";
    static constexpr const char* GameEnterScene = "GameEnterScene";
};

}  // namespace Vantor
