// SPDX-License-Identifier: MIT
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "game/board/ObjectPool.h"

namespace gf {

// The effect object that a merge action instance keeps for itself: created under the pool on first use (so
// it goes with the scene), then placed at `position`, activated and handed back with its effect component.
template <class Effect>
Effect* PlaceMergeEffect(gf::Handle<GameObject>& slot, const char* name, Vector3 position) {
    GameObject* object = slot.Get();
    if (!object) {
        ObjectPool* pool = ObjectPool::Instance();
        object = GameObject::Create(name, pool ? pool->gameObject() : nullptr);
        slot = object;
    }
    object->transform()->SetPosition(position);
    object->SetActive(true);
    auto* effect = object->GetComponent<Effect>();
    return effect ? effect : object->AddComponent<Effect>();
}

}  // namespace gf
