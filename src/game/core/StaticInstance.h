// SPDX-License-Identifier: MIT
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Exceptions.h"
#include "game/core/SingletonMessages.h"

namespace gf {

// Gives the component type T one globally reachable instance, found in the loaded scenes
// when none is stored yet.
template <typename T>
class StaticInstance : public Component {
public:
    // The stored live instance; otherwise the first live T in the loaded scenes (stored), or null.
    static T* Instance() {
        if (T* stored = _instance.Get()) return stored;
        Engine* engine = Engine::Current();
        T* found = engine ? engine->FindObjectOfType<T>() : nullptr;
        if (found) _instance = found;
        return found;
    }

protected:
    static void SetInstance(T* instance) { _instance = instance; }
    // The instance as stored, without searching the scenes.
    static T* StoredInstance() { return _instance.Get(); }

    // This component as a T, or null when it was derived from the wrong base.
    T* AsInstanceType() { return dynamic_cast<T*>(this); }

    void Awake() override {
        T* self = AsInstanceType();
        if (!self) throw InvalidOperationException(CouldNotBeCreatedMessage<T>());
        _instance = self;
    }

private:
    static inline Handle<T> _instance;
};

}  // namespace gf
