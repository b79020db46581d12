// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "engine/core/Object.h"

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

    GameObject* _gameObject = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _enabledCalled = false;  // OnEnable ran without a matching OnDisable
    bool _started = false;
    bool _destroyPending = false;
};

}  // namespace gf
