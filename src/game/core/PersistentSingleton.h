// SPDX-License-Identifier: MIT
#pragma once

#include "game/core/Singleton.h"

namespace gf {

// A manager created once in the start scene that survives every scene load.
template <typename T>
class PersistentSingleton : public Singleton<T> {
protected:
    void Awake() override {
        if (this->Register()) GameObject::DontDestroyOnLoad(this->gameObject());
    }
};

}  // namespace gf
