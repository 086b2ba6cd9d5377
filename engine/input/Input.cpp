#include "engine/input/Input.h"

namespace engine {

Input::Input() { World::Current().AddSystem(Stage::Input, this); }

Input::~Input() {
    if (World::HasCurrent()) World::Current().RemoveSystem(this);
}

void Input::QueueDown(Vec2 position) { queue.push_back({Kind::Down, position}); }
void Input::QueueMove(Vec2 position) { queue.push_back({Kind::Move, position}); }
void Input::QueueUp(Vec2 position) { queue.push_back({Kind::Up, position}); }
void Input::QueueCancel() {
    if (pointer.held) queue.push_back({Kind::Up, pointer.position});
}
void Input::QueueKeyDown(Key key) { queue.push_back({Kind::KeyDown, {}, key}); }
void Input::QueueKeyUp(Key key) { queue.push_back({Kind::KeyUp, {}, key}); }
void Input::QueueKeysCancel() { queue.push_back({Kind::KeysCancel, {}}); }

void Input::Step(float) {
    pointer.down = false;
    pointer.released = false;
    keys.BeginFrame();
    for (auto& e : queue) {
        switch (e.kind) {
            case Kind::KeyDown: keys.Down(e.key); continue;
            case Kind::KeyUp: keys.Up(e.key); continue;
            case Kind::KeysCancel: keys.ReleaseAll(); continue;
            default: break;
        }
        pointer.position = e.position;
        switch (e.kind) {
            case Kind::Down:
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
