// SPDX-License-Identifier: MIT
// Stands in for the pool's members the board items use, so this module links and can watch them.
#include "ObjectPoolStandIn.h"

#include "engine/core/GameObject.h"
#include "game/board/IBoardItem.h"
#include "game/board/ObjectPool.h"

namespace gf {

namespace test {
PoolJournal& Pool() {
    static PoolJournal journal;
    return journal;
}
}  // namespace test

void ObjectPool::Awake() { Singleton<ObjectPool>::Awake(); }

GameObject* ObjectPool::GetBoosterCreationEffect(Vector3 position) {
    GameObject* effect = GameObject::Create("BoosterCreationEffect");
    effect->transform()->SetPosition(position);
    test::Pool().creationEffects.push_back(effect);
    return effect;
}

GameObject* ObjectPool::GetItemParticleEffect(int itemID, Vector3 position) {
    GameObject* effect = GameObject::Create("ItemParticleEffect");
    effect->transform()->SetPosition(position);
    test::Pool().particleEffects.emplace_back(itemID, position);
    return effect;
}

void ObjectPool::ReturnItem(IBoardItem* item, int itemID) {
    item->transform()->gameObject()->SetActive(false);
    test::Pool().returnedItems.emplace_back(item, itemID);
}

}  // namespace gf
