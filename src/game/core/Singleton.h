// SPDX-License-Identifier: MIT
#pragma once

#include "engine/log/Log.h"
#include "game/core/StaticInstance.h"

namespace gf {

// A scene-local manager: the first live copy is the instance, later copies destroy themselves.
template <typename T>
class Singleton : public StaticInstance<T> {
protected:
    using Base = StaticInstance<T>;

    void Awake() override { Register(); }

    // False when this copy is a duplicate and is being destroyed.
    bool Register() {
        T* self = this->AsInstanceType();
        if (!self) {
            const std::string message = CouldNotBeCreatedMessage<T>();
            Log::Error(message);
            throw InvalidOperationException(message);
        }
        T* existing = Base::StoredInstance();
        if (existing && existing != self) {
            Log::Warning(AlreadyExistsMessage<T>(this->gameObject()->name()));
            GameObject::Destroy(this->gameObject());
            return false;
        }
        Base::SetInstance(self);
        return true;
    }
};

}  // namespace gf
