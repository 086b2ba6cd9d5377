/*
 * Keeps pressed, held and released keys as bit sets, and matches keys to names.
 */
#include "engine/input/Keyboard.h"

namespace engine {

namespace {
constexpr const char* kNames[] = {"S", "Escape", "F11", "Other"};
}

Key KeyFromName(const std::string& name) {
    // Stops before Other; kNames must stay in the order of Key.
    for (int i = 0; i < static_cast<int>(Key::Other); ++i)
        if (name == kNames[i]) return static_cast<Key>(i);
    return Key::Other;
}

const char* KeyName(Key key) { return key < Key::Count ? kNames[static_cast<int>(key)] : "Other"; }

void Keyboard::Down(Key k) {
    if (k == Key::Other || Held(k)) return;
    held |= Bit(k);
    pressed |= Bit(k);
}

void Keyboard::Up(Key k) {
    if (!Held(k)) return;
    held &= ~Bit(k);
    released |= Bit(k);
}

void Keyboard::ReleaseAll() {
    // Merges, so keys that already went up this frame stay reported.
    released |= held;
    held = 0;
}

}  // namespace engine
