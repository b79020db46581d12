// SPDX-License-Identifier: MIT
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Exceptions.h"
#include "engine/log/Log.h"
#include "game/core/SingletonMessages.h"

#include <string>

namespace gf {

// One instance of T that keeps itself private: duplicates are removed without a message.
template <typename T>
class PrivateSingleton : public Component {
protected:
    void Awake() override { Register(); }

    bool Register() {
        T* self = dynamic_cast<T*>(this);
        if (!self) {
            const std::string message = CouldNotBeCreatedMessage<T>();
            Log::Error(message);
            throw InvalidOperationException(message);
        }
        T* existing = _instance.Get();
        if (existing && existing != self) {
            GameObject::Destroy(this->gameObject());
            return false;
        }
        _instance = self;
        return true;
    }

private:
    static inline Handle<T> _instance;
};

}  // namespace gf
