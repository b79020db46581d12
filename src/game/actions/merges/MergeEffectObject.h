// SPDX-License-Identifier: MIT
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "engine/render/ParticleSystem.h"
#include "game/board/ObjectPool.h"

namespace gf {

// The effect object that a merge action instance keeps for itself, made under the pool (so it goes with the
// scene), inactive, with its parts and particle storage: the pool has its actions do it when it makes them.
template <class Effect>
void PrepareMergeEffect(gf::Handle<GameObject>& slot, const char* name) {
    if (slot.Get()) return;
    ObjectPool* pool = ObjectPool::Instance();
    GameObject* object = GameObject::Create(name, pool ? pool->gameObject() : nullptr);
    object->SetActive(false);
    slot = object;
    object->AddComponent<Effect>()->PrepareParts();
    for (ParticleSystem* particles : object->GetComponentsInChildren<ParticleSystem>(true))
        particles->Reserve();
}

// The kept effect object (made now if the action was not prepared), placed at `position` and activated.
template <class Effect>
Effect* PlaceMergeEffect(gf::Handle<GameObject>& slot, const char* name, Vector3 position) {
    PrepareMergeEffect<Effect>(slot, name);
    GameObject* object = slot.Get();
    object->transform()->SetPosition(position);
    object->SetActive(true);
    return object->GetComponent<Effect>();
}

}  // namespace gf
