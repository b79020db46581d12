// SPDX-License-Identifier: MIT
#pragma once

#include <memory>

namespace gf {

// Base of everything that lives in a scene; knows whether it is still alive so weak handles,
// tweens and routines can tell without holding a dangling pointer.
class Object {
public:
    Object() : _lifeToken(std::make_shared<char>(0)) {}
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // False once the object has been destroyed (at the end of the frame that asked for it).
    bool IsAlive() const { return _lifeToken != nullptr; }
    std::weak_ptr<const void> LifeToken() const { return _lifeToken; }

protected:
    void MarkDead() { _lifeToken.reset(); }

private:
    std::shared_ptr<char> _lifeToken;
};

// Weak reference to a scene object: turns null when the object dies.
template <typename T>
class Handle {
public:
    Handle() = default;
    Handle(T* object)  // NOLINT: implicit, a handle stands in for the pointer
        : _object(object), _token(object ? object->LifeToken() : std::weak_ptr<const void>{}) {}

    T* Get() const { return _token.expired() ? nullptr : _object; }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Handle& o) const { return Get() == o.Get(); }

private:
    T* _object = nullptr;
    std::weak_ptr<const void> _token;
};

}  // namespace gf
