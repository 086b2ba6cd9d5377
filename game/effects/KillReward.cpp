/*
 * Play starts one outward tween per copy; when a tween ends, OnObjectThrown records the copy and
 * starts its own PullBack routine, which brings it home and destroys it.
 */
#include "game/effects/KillReward.h"

#include <algorithm>

#include "engine/assets/AssetError.h"
#include "engine/assets/NodeBuilder.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"

namespace Vantor {

using engine::Node;
using engine::Ref;
using engine::Vec3;

// For Circular, throw 1 of 6 is turned by 60 degrees. `count` must be above 0 there, which Play's
// loop ensures.
engine::Vec2 KillReward::ThrowDirection(Mode mode, int i, int count) {
    switch (mode) {
        case Mode::Random:
            // The vector can be shorter than 1, so it scales the distance down: length 0.5 with
            // distance 1.5 lands 0.75 away.
            return engine::Random::InsideUnitCircle();
        case Mode::Circular: {
            Vec3 d = engine::YawToDirection(static_cast<float>(i) * 360.0f / static_cast<float>(count));
            return {d.x, d.z};
        }
    }
    return {};
}

void KillReward::Play() {
    Vec3 origin = node().Position();
    auto& tweens = engine::Tweens::Get();
    Ref<KillReward> self(this);
    for (int i = 0; i < count; ++i) {
        engine::Vec2 dir = ThrowDirection(mode, i, count);
        float distance = engine::Random::Range(minMaxDistance.x, minMaxDistance.y);
        Node* obj = nullptr;
        try {
            obj = engine::Instantiate(objTemplate, origin, 0.0f);
        } catch (const engine::AssetError& e) {
            engine::Log::Error(std::string("KillReward: ") + e.what());
            // All copies share one template, so the rest would fail too; copies already thrown
            // carry on.
            return;
        }
        Ref<Node> target(obj);
        Vec3 to{origin.x + dir.x * distance, origin.y, origin.z + dir.y * distance};
        tweens
            .Vector(origin, to, moveOutTime,
                    [target](Vec3 p) {
                        if (target) target->SetPosition(p);
                    })
            .Ease(engine::EaseType::EaseOutQuint)
            .OnComplete([self, target] {
                if (self && target) self->OnObjectThrown(target.Get());
            })
            .Owner(this);
    }
}

void KillReward::OnDestroy() { engine::Tweens::Get().CancelAll(this); }

void KillReward::OnObjectThrown(Node* obj) {
    objs.push_back(obj);
    StartRoutine(PullBack(obj));
}

engine::Routine KillReward::PullBack(Ref<Node> obj) {
    // The random wait staggers the returns, as all throws last equally long.
    co_await engine::WaitSeconds{engine::Random::Range(0.2f, 0.5f)};
    while (obj) {
        // Read again each frame so the copies follow an effect that moves.
        Vec3 home = node().Position();
        // At 60 frames a second and speed 8, k is about 0.13.
        float k = std::min(1.0f, engine::Time::deltaTime * moveBackSpeed);  // a clamped lerp never overshoots
        obj->SetPosition(Vec3::Lerp(obj->Position(), home, k));
        Vec3 left = obj->Position() - home;
        // Compares squared lengths: about 0.1 units from home counts as arrived.
        if (left.SqrLength() < 0.010000001f) {
            Node* raw = obj.Get();
            // Also clears entries whose node was destroyed elsewhere, since such a routine ends
            // without erasing its own.
            std::erase_if(objs, [raw](const Ref<Node>& o) { return o.Get() == raw || !o; });
            world().Destroy(raw);
            co_return;
        }
        co_await engine::NextFrame();
    }
}

}  // namespace Vantor
