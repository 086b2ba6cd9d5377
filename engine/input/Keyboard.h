#pragma once
#include <cstdint>
#include <string>

namespace engine {

// The keys the game and the app answer to. Front ends map their own key codes onto these;
// anything else is Other and never reaches the game.
enum class Key : uint8_t { S, Escape, F11, Other, Count };

// The key's name as the input script and logs spell it ("S", "Escape", "F11"); Other for
// a name that is none of them.
Key KeyFromName(const std::string& name);
const char* KeyName(Key key);

// Key state as seen during one frame, like the pointer: pressed and released last one frame.
class Keyboard {
public:
    bool Pressed(Key k) const { return Has(pressed, k); }
    bool Held(Key k) const { return Has(held, k); }
    bool Released(Key k) const { return Has(released, k); }

    // Applied by the input stage, in the order the front end queued them. A press of a key
    // already held (the system's key repeat) is no new press.
    void Down(Key k);
    void Up(Key k);
    // Every held key goes up this frame (focus lost: its release would never come).
    void ReleaseAll();
    void BeginFrame() { pressed = released = 0; }

private:
    static uint32_t Bit(Key k) { return 1u << static_cast<unsigned>(k); }
    static bool Has(uint32_t set, Key k) { return k != Key::Other && (set & Bit(k)) != 0; }
    uint32_t pressed = 0, held = 0, released = 0;
};

}  // namespace engine
