#pragma once
#include <memory>

namespace engine {

// Base of everything that can be destroyed while others still point at it (nodes and
// components). A Ref<T> to a destroyed object reads as null instead of dangling.
class Object {
public:
    Object() : lifeToken(std::make_shared<char>(0)) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;
    std::weak_ptr<char> LifeToken() const { return lifeToken; }

private:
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
