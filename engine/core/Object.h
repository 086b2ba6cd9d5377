#pragma once
#include <cstddef>
#include <memory>

namespace engine {

// Where life tokens live: blocks of one size on a free list, taken again once no Ref looks at
// them, so that nodes and components made and destroyed every second (shots) cost no heap
// allocation. The engine runs its objects on one thread.
template <class T>
struct LifeTokenAllocator {
    using value_type = T;
    LifeTokenAllocator() = default;
    template <class U>
    LifeTokenAllocator(const LifeTokenAllocator<U>&) {}
    T* allocate(std::size_t n) {
        if (n == 1 && freeList) {
            Free* f = freeList;
            freeList = f->next;
            return reinterpret_cast<T*>(f);
        }
        return static_cast<T*>(::operator new(n * sizeof(T) < sizeof(Free) ? sizeof(Free) : n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) {
        if (n != 1) {
            ::operator delete(p);
            return;
        }
        Free* f = reinterpret_cast<Free*>(p);
        f->next = freeList;
        freeList = f;
    }
    template <class U>
    bool operator==(const LifeTokenAllocator<U>&) const {
        return true;
    }

private:
    struct Free {
        Free* next;
    };
    static_assert(alignof(T) <= alignof(std::max_align_t));
    static inline Free* freeList = nullptr;
};

// Base of everything that can be destroyed while others still point at it (nodes and
// components). A Ref<T> to a destroyed object reads as null instead of dangling.
class Object {
public:
    Object() : lifeToken(NewLifeToken()) {}
    Object(const Object&) = delete;
    virtual ~Object() = default;
    std::weak_ptr<char> LifeToken() const { return lifeToken; }

protected:
    // Copies nothing: an object's life is its own. It lets a component class be assigned from
    // another of its kind field by field (a pooled copy takes its template's settings).
    Object& operator=(const Object&) { return *this; }
    // A new life for an object that is used again (a pooled node and its components): every
    // Ref and listener of its last life reads it as gone.
    void RenewLifeToken() { lifeToken = NewLifeToken(); }

private:
    static std::shared_ptr<char> NewLifeToken() { return std::allocate_shared<char>(LifeTokenAllocator<char>(), 0); }
    std::shared_ptr<char> lifeToken;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : ptr(object) {
        if (object) token = object->LifeToken();
    }
    template <class U>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

    T* Get() const { return ptr && !token.expired() ? ptr : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* o) const { return Get() == o; }

private:
    T* ptr = nullptr;
    std::weak_ptr<char> token;
};

}  // namespace engine
