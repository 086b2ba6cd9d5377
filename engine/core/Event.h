#pragma once
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// Identity of a listener: the listening object plus a key for the handler, so that the
// same pair can be removed later without keeping the std::function around.
struct ListenerId {
    const void* owner = nullptr;
    std::string handler;
    bool operator==(const ListenerId&) const = default;
};

template <class F>
std::string HandlerKey(F memberFn) {
    std::string key(sizeof(F), '\0');
    std::memcpy(key.data(), &memberFn, sizeof(F));
    return key;
}

// Multicast event. Listeners run in subscription order. A delivery works on a snapshot of
// the listener list: one removed during the delivery still gets it, one added does not.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    void Subscribe(const void* owner, std::string handler, Handler fn) {
        listeners.push_back(std::make_shared<Slot>(Slot{{owner, std::move(handler)}, std::move(fn), {}, false}));
    }
    // An owner with a life token (every engine Object) is never called once it is gone, even
    // when it forgot to unsubscribe; its slot is dropped at the next delivery.
    template <class T>
        requires requires(const T& t) { t.LifeToken(); }
    void Subscribe(T* owner, std::string handler, Handler fn) {
        listeners.push_back(
            std::make_shared<Slot>(Slot{{owner, std::move(handler)}, std::move(fn), owner->LifeToken(), true}));
    }
    template <class T>
    void Subscribe(T* owner, void (T::*fn)(Args...)) {
        Subscribe(owner, HandlerKey(fn), [owner, fn](Args... a) { (owner->*fn)(a...); });
    }
    void Unsubscribe(const void* owner, const std::string& handler) {
        ListenerId id{owner, handler};
        for (auto it = listeners.begin(); it != listeners.end(); ++it) {
            if ((*it)->id == id) {
                listeners.erase(it);
                return;
            }
        }
    }
    template <class T>
    void Unsubscribe(T* owner, void (T::*fn)(Args...)) {
        Unsubscribe(owner, HandlerKey(fn));
    }
    // Removes every handler of this owner.
    void UnsubscribeAll(const void* owner) {
        std::erase_if(listeners, [owner](const auto& s) { return s->id.owner == owner; });
    }
    void Invoke(Args... args) const {
        if (listeners.empty()) return;
        std::erase_if(listeners, [](const auto& s) { return s->Gone(); });
        auto snapshot = listeners;
        for (auto& slot : snapshot)
            if (!slot->Gone()) slot->fn(args...);
    }
    void operator()(Args... args) const { Invoke(args...); }
    size_t Count() const { return listeners.size(); }
    bool Empty() const { return listeners.empty(); }
    void Clear() { listeners.clear(); }

private:
    struct Slot {
        ListenerId id;
        Handler fn;
        std::weak_ptr<char> ownerAlive;
        bool tracked;
        bool Gone() const { return tracked && ownerAlive.expired(); }
    };
    // Pruned of gone owners during deliveries, which are const to their callers.
    mutable std::vector<std::shared_ptr<Slot>> listeners;
};

}  // namespace engine
