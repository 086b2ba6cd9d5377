#pragma once
#include <functional>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/Keyboard.h"
#include "engine/input/Pointer.h"
#include "engine/input/ScreenProjection.h"

namespace engine {

// Pointer and key state per frame. Front ends (SDL mouse and touch, the input script) queue raw
// events at any time; the frame's input stage applies them, so every component of a frame
// sees the same state.
class Input : public System {
public:
    Input();
    ~Input() override;
    static Input& Get() { return World::Current().Get<Input>(); }

    const Pointer& Primary() const { return pointer; }
    const Keyboard& Keys() const { return keys; }
    // The game camera keeps this current, so screen points map to the ground it shows.
    ScreenProjection projection;

    void QueueDown(Vec2 position);
    void QueueMove(Vec2 position);
    void QueueUp(Vec2 position);
    // Drops a held pointer (focus lost): released this frame where it was.
    void QueueCancel();
    void QueueKeyDown(Key key);
    void QueueKeyUp(Key key);
    // Drops every held key (focus lost): released this frame.
    void QueueKeysCancel();
    // Sees every event as it is queued ('d' down, 'm' move, 'u' up), whoever queues it: a
    // recording of a session hooks in here.
    std::function<void(char kind, Vec2 position)> queued;
    // Sees every key event as it is queued (down or up; Other for "every held key went up").
    std::function<void(Key key, bool down)> keyQueued;

    void Step(float dt) override;

private:
    enum class Kind { Down, Move, Up, KeyDown, KeyUp, KeysCancel };
    struct Raw {
        Kind kind;
        Vec2 position;
        Key key = Key::Other;
    };
    void Push(Kind kind, Vec2 position);
    std::vector<Raw> queue;
    Pointer pointer;
    Keyboard keys;
};

}  // namespace engine
