// SPDX-License-Identifier: MIT
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace gf {

Transform* Component::transform() const { return _gameObject->transform(); }

const std::string& Component::name() const { return _gameObject->name(); }

bool Component::isActiveAndEnabled() const {
    return _enabled && !_destroyPending && _gameObject && _gameObject->activeInHierarchy();
}

void Component::SetEnabled(bool value) {
    if (_enabled == value) return;
    _enabled = value;
    _gameObject->transform()->NoteChange();
    if (!_gameObject->activeInHierarchy() || _destroyPending) return;
    if (value) {
        if (!_awoken) {
            // The flags are set before the callbacks, so a nested SetEnabled call can't run Awake
            // or OnEnable a second time.
            _awoken = true;
            Awake();
        }
        // Awake may have disabled the component again, so the state is checked afresh.
        if (_enabled && !_enabledCalled) {
            _enabledCalled = true;
            Engine::Current()->NoteEnabled(this);
            OnEnable();
        }
    } else if (_enabledCalled) {
        // Reached only when OnEnable was due and not yet undone, which keeps the two callbacks
        // paired.
        _enabledCalled = false;
        OnDisable();
    }
}

}  // namespace gf
