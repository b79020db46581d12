// SPDX-License-Identifier: MIT
#pragma once

#include "game/core/PrivateSingleton.h"

namespace gf {

// A private single instance that survives scene loads.
template <typename T>
class PrivatePersistentSingleton : public PrivateSingleton<T> {
protected:
    void Awake() override {
        if (this->Register()) GameObject::DontDestroyOnLoad(this->gameObject());
    }
};

}  // namespace gf
