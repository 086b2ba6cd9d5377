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

void Input::Step(float) {
    pointer.down = false;
    pointer.released = false;
    for (auto& e : queue) {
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
            case Kind::Move: break;
        }
    }
    queue.clear();
}

}  // namespace engine
