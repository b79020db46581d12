// SPDX-License-Identifier: MIT
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Time.h"
#include "game/core/SingletonMessages.h"

namespace gf {

// Gives the component type T one globally reachable instance, found in the loaded scenes
// when none is stored yet.
template <typename T>
class StaticInstance : public Component {
public:
    // The stored live instance; otherwise the first live T in the loaded scenes (stored), or null.
    // A search that found nothing is not repeated within the same frame: an instance that wakes meanwhile
    // stores itself, and hot paths ask for singletons that a tool run may never create.
    static T* Instance() {
        if (T* stored = _instance.Get()) return stored;
        Engine* engine = Engine::Current();
        if (!engine || (engine == _missEngine && Time::frameCount() == _missFrame)) return nullptr;
        T* found = engine->FindObjectOfType<T>();
        if (found) {
            _instance = found;
        } else {
            _missEngine = engine;
            _missFrame = Time::frameCount();
        }
        return found;
    }

    // The instance that stored itself when it woke, without searching the scenes: for hot paths, where an
    // instance that exists has always woken.
    static T* AwakeInstance() { return _instance.Get(); }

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
    static inline const Engine* _missEngine = nullptr;
    static inline int64_t _missFrame = -1;
};

}  // namespace gf
