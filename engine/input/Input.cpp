/*
 * Collects pointer and key events in one queue and replays them once per frame into the state the
 * rest of the game reads. The Queue calls leave that state alone: they append an event, then tell
 * the matching callback if one is set. Step drops the last frame's one-frame flags, applies the
 * events in queue order and empties the queue.
 */
#include "engine/input/Input.h"

namespace engine {

Input::Input() { World::Current().AddSystem(Stage::Input, this); }

Input::~Input() {
    if (World::HasCurrent()) World::Current().RemoveSystem(this);
}

void Input::Push(Kind kind, Vec2 position) {
    queue.push_back({kind, position});
    if (queued) queued(kind == Kind::Down ? 'd' : kind == Kind::Move ? 'm' : 'u', position);
}

void Input::QueueDown(Vec2 position) { Push(Kind::Down, position); }
void Input::QueueMove(Vec2 position) { Push(Kind::Move, position); }
void Input::QueueUp(Vec2 position) { Push(Kind::Up, position); }
void Input::QueueCancel() {
    if (pointer.held) Push(Kind::Up, pointer.position);
}
void Input::QueueKeyDown(Key key) {
    queue.push_back({Kind::KeyDown, {}, key});
    if (keyQueued) keyQueued(key, true);
}
void Input::QueueKeyUp(Key key) {
    queue.push_back({Kind::KeyUp, {}, key});
    if (keyQueued) keyQueued(key, false);
}
void Input::QueueKeysCancel() {
    queue.push_back({Kind::KeysCancel, {}});
    if (keyQueued) keyQueued(Key::Other, false);
}

void Input::Step(float) {
    pointer.down = false;
    pointer.released = false;
    keys.BeginFrame();
    for (auto& e : queue) {
        switch (e.kind) {
            // Key events leave through continue because their position is a default one and must
            // not move the pointer.
            case Kind::KeyDown: keys.Down(e.key); continue;
            case Kind::KeyUp: keys.Up(e.key); continue;
            case Kind::KeysCancel: keys.ReleaseAll(); continue;
            default: break;
        }
        pointer.position = e.position;
        switch (e.kind) {
            case Kind::Down:
                // A press and release queued within one frame leave down and released both set and
                // held false, so a quick tap still shows.
                if (!pointer.held) pointer.down = true;
                pointer.held = true;
                break;
            case Kind::Up:
                if (pointer.held) pointer.released = true;
                pointer.held = false;
                break;
            default: break;
        }
    }
    queue.clear();
}

}  // namespace engine
