// SPDX-License-Identifier: MIT
#pragma once

#include "engine/core/Object.h"

#include <cstdint>
#include <string>
#include <type_traits>

namespace gf {

class GameObject;
class Transform;

// A behaviour attached to a GameObject. The engine calls the hooks in this order:
// Awake (created and active for the first time), OnEnable, Start (before the first
// fixed step or frame it takes part in), FixedUpdate, Update, LateUpdate, OnDisable, OnDestroy.
class Component : public Object {
public:
    ~Component() override = default;

    GameObject* gameObject() const { return _gameObject; }
    Transform* transform() const;
    const std::string& name() const;

    bool enabled() const { return _enabled; }
    void SetEnabled(bool value);
    // Enabled, on an object active in the hierarchy, and not being destroyed.
    bool isActiveAndEnabled() const;
    // Destroy() was asked for; the object goes away at the end of the frame.
    bool destroyPending() const { return _destroyPending; }

protected:
    Component() = default;

    // Created, first time its object is active.
    virtual void Awake() {}
    // Became active and enabled.
    virtual void OnEnable() {}
    // Once, before its first fixed step or frame.
    virtual void Start() {}
    // Every fixed step (0.02 s of game time).
    virtual void FixedUpdate() {}
    // Every frame.
    virtual void Update() {}
    // Every frame, after tasks and tweens have advanced.
    virtual void LateUpdate() {}
    // Became inactive or disabled, and before destruction.
    virtual void OnDisable() {}
    // Being destroyed; runs only for components that were awoken.
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class Engine;

    // The per-step hooks a class overrides: the engine walks only components that have one, so the many
    // idle pooled objects cost nothing per frame. A hook declared by T itself (at any access) is not
    // reachable here and counts as overridden; one inherited from Component is reachable and unchanged.
    enum Hook : uint8_t { kFixedUpdateHook = 1, kUpdateHook = 2, kLateUpdateHook = 4 };
    template <class T>
    static constexpr uint8_t HooksOf() {
        using Base = void (Component::*)();
        uint8_t hooks = 0;
        if constexpr (!requires { requires std::is_same_v<decltype(&T::FixedUpdate), Base>; })
            hooks |= kFixedUpdateHook;
        if constexpr (!requires { requires std::is_same_v<decltype(&T::Update), Base>; })
            hooks |= kUpdateHook;
        if constexpr (!requires { requires std::is_same_v<decltype(&T::LateUpdate), Base>; })
            hooks |= kLateUpdateHook;
        return hooks;
    }

    GameObject* _gameObject = nullptr;
    uint8_t _hooks = kFixedUpdateHook | kUpdateHook | kLateUpdateHook;
    uint8_t _listedHooks = 0;     // the engine's running lists that hold it
    bool _awaitingStart = false;  // in the engine's list of components due a Start
    uint64_t _sequence = 0;       // creation order, which the running lists keep
    bool _enabled = true;
    bool _awoken = false;
    bool _enabledCalled = false;  // OnEnable ran without a matching OnDisable
    bool _started = false;
    bool _destroyPending = false;
};

}  // namespace gf
