#pragma once
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// The bytes of a member function pointer: which handler of its owner a listener is.
using MemberKey = std::array<unsigned char, 2 * sizeof(void*)>;

// Identity of a listener: the listening object plus a key for the handler (a name, or the
// handler's member function), so that the same pair can be removed later without keeping the
// std::function around.
struct ListenerId {
    const void* owner = nullptr;
    std::string handler;
    MemberKey member{};
    bool operator==(const ListenerId&) const = default;
};

template <class F>
MemberKey HandlerKey(F memberFn) {
    static_assert(sizeof(F) <= sizeof(MemberKey));
    MemberKey key{};
    std::memcpy(key.data(), &memberFn, sizeof(F));
    return key;
}

// Multicast event. Listeners run in subscription order. A delivery works on a snapshot of
// the listener list: one removed during the delivery still gets it, one added does not.
// Listeners come and go all the time (a guard's states subscribe on entry and leave on exit),
// so their slots are kept and reused: once an event has had as many listeners as it will
// have, subscribing, leaving and delivering allocate nothing.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    ~Event() {
        if (destroyedFlag) *destroyedFlag = true;
    }
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    void Subscribe(const void* owner, std::string handler, Handler fn) {
        Slot& s = NewSlot(owner);
        s.id.handler = std::move(handler);
        s.fn = std::move(fn);
    }
    // An owner with a life token (every engine Object) is never called once it is gone, even
    // when it forgot to unsubscribe; its slot is dropped at the next delivery.
    template <class T>
        requires requires(const T& t) { t.LifeToken(); }
    void Subscribe(T* owner, std::string handler, Handler fn) {
        Subscribe(static_cast<const void*>(owner), std::move(handler), std::move(fn));
        Track(*listeners.back(), *owner);
    }
    // A member handler is called through a plain function: no std::function to allocate.
    template <class T>
    void Subscribe(T* owner, void (T::*fn)(Args...)) {
        Slot& s = NewSlot(owner);
        s.id.member = HandlerKey(fn);
        s.call = &CallMember<T>;
        if constexpr (requires(const T& t) { t.LifeToken(); }) Track(s, *owner);
    }
    void Unsubscribe(const void* owner, const std::string& handler) {
        RemoveFirst(ListenerId{owner, handler, MemberKey{}});
    }
    template <class T>
    void Unsubscribe(T* owner, void (T::*fn)(Args...)) {
        RemoveFirst(ListenerId{owner, {}, HandlerKey(fn)});
    }
    // Removes every handler of this owner.
    void UnsubscribeAll(const void* owner) {
        for (Slot* s : listeners)
            if (!s->removed && s->id.owner == owner) Remove(*s);
        PruneUnlessDelivering();
    }
    void Invoke(Args... args) const {
        if (listeners.empty()) return;
        if (delivering == 0) Prune();
        // The snapshot: the slots there now, less those removed before this delivery. Slots
        // are not moved or reused while any delivery runs, so indices and pointers hold.
        // A listener may destroy the event's owner, and the event with it: the delivery then
        // stops, touching nothing more (nor do the deliveries it runs inside).
        const uint64_t me = ++clock;
        const size_t count = listeners.size();
        bool destroyed = false;
        bool* outer = std::exchange(destroyedFlag, &destroyed);
        ++delivering;
        for (size_t i = 0; i < count; ++i) {
            Slot& s = *listeners[i];
            if ((s.removed && s.removedAt < me) || s.Gone()) continue;
            if (s.call)
                s.call(s, args...);
            else
                s.fn(args...);
            if (destroyed) {
                if (outer) *outer = true;
                return;
            }
        }
        destroyedFlag = outer;
        if (--delivering == 0) Prune();
    }
    void operator()(Args... args) const { Invoke(args...); }
    size_t Count() const {
        size_t n = 0;
        for (const Slot* s : listeners) n += !s->removed;
        return n;
    }
    bool Empty() const { return Count() == 0; }
    void Clear() {
        for (Slot* s : listeners)
            if (!s->removed) Remove(*s);
        PruneUnlessDelivering();
    }

private:
    struct Slot {
        ListenerId id;
        Handler fn;
        void (*call)(const Slot&, Args...) = nullptr;  // member handlers
        std::weak_ptr<char> ownerAlive;
        bool tracked = false;
        bool removed = false;
        uint64_t removedAt = 0;  // the delivery clock when it was removed
        bool Gone() const { return tracked && ownerAlive.expired(); }
    };

    template <class T>
    static void CallMember(const Slot& s, Args... args) {
        void (T::*fn)(Args...);
        std::memcpy(&fn, s.id.member.data(), sizeof(fn));
        (static_cast<T*>(const_cast<void*>(s.id.owner))->*fn)(args...);
    }

    template <class T>
    static void Track(Slot& s, const T& owner) {
        s.ownerAlive = owner.LifeToken();
        s.tracked = true;
    }

    Slot& NewSlot(const void* owner) {
        Slot* s;
        if (spare.empty()) {
            storage.push_back(std::make_unique<Slot>());
            s = storage.back().get();
            spare.reserve(storage.size());  // room for every slot: leaving never allocates
        } else {
            s = spare.back();
            spare.pop_back();
        }
        s->id.owner = owner;
        listeners.push_back(s);
        return *s;
    }

    void RemoveFirst(const ListenerId& id) {
        for (Slot* s : listeners)
            if (!s->removed && s->id == id) {
                Remove(*s);
                PruneUnlessDelivering();
                return;
            }
    }

    // Marked now, taken out of the list when no delivery is under way.
    void Remove(Slot& s) const {
        s.removed = true;
        s.removedAt = clock;
    }
    void PruneUnlessDelivering() const {
        if (delivering == 0) Prune();
    }

    // Drops removed slots and those of gone owners, keeping the order of the rest; the slots
    // go back to the spares, emptied.
    void Prune() const {
        size_t kept = 0;
        for (Slot* s : listeners) {
            if (s->removed || s->Gone()) {
                Reset(*s);
                spare.push_back(s);
            } else {
                listeners[kept++] = s;
            }
        }
        listeners.resize(kept);
    }

    static void Reset(Slot& s) {
        s.id.owner = nullptr;
        s.id.handler.clear();
        s.id.member = {};
        s.fn = nullptr;
        s.call = nullptr;
        s.ownerAlive.reset();
        s.tracked = false;
        s.removed = false;
        s.removedAt = 0;
    }

    // Pruned of gone owners during deliveries, which are const to their callers.
    mutable std::vector<Slot*> listeners;
    mutable std::vector<Slot*> spare;
    std::vector<std::unique_ptr<Slot>> storage;
    mutable uint64_t clock = 0;
    mutable int delivering = 0;
    mutable bool* destroyedFlag = nullptr;  // the innermost delivery's, while one runs
};

}  // namespace engine
