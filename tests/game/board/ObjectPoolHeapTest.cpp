// SPDX-License-Identifier: MIT
// A colour running above its warm-up share during play does not reach the heap: this test program counts
// its heap allocations.
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/board/IBoardItem.h"
#include "game/board/ObjectPool.h"
#include "support/GameSceneFixture.h"
#include "support/HeapCount.h"

#include <gtest/gtest.h>

#include <vector>

namespace gf::test {
namespace {

class ObjectPoolHeapTest : public GameSceneFixture {};

TEST_F(ObjectPoolHeapTest, AColourWithAllItsItemsOutTakesAnIdleOneOfAnotherColour) {
    pool->InitializeStacks({0, 1, 2}, ObjectPool::kItemAmount, ObjectPool::kBoosterAmount);
    std::vector<IBoardItem*> red;
    for (int i = 0; i < ObjectPool::kItemAmount; ++i) red.push_back(pool->GetItem(0, {}, nullptr));
    // As in a level under way, every other item has been on the board (the engine lists it once).
    for (int id : {1, 2}) {
        std::vector<IBoardItem*> out;
        for (int i = 0; i < ObjectPool::kItemAmount; ++i) out.push_back(pool->GetItem(id, {}, nullptr));
        for (IBoardItem* item : out) pool->ReturnItem(item, id);
    }

    const long long before = heapAllocations;
    IBoardItem* extra = pool->GetItem(0, {1.f, 2.f, 0.f}, nullptr);
    EXPECT_EQ(heapAllocations - before, 0);

    GameObject* object = extra->transform()->gameObject();
    EXPECT_EQ(extra->ItemID(), 0);
    EXPECT_EQ(object->GetComponent<SpriteRenderer>()->sprite, database().GetItemSprite(0));
    EXPECT_EQ(object->name(), database().GetNormalItem(0).name);
    EXPECT_TRUE(object->activeSelf());
    EXPECT_EQ(extra->transform()->position(), (Vector3{1.f, 2.f, 0.f}));
    EXPECT_EQ(pool->IdleItemCount(1) + pool->IdleItemCount(2), 2u * ObjectPool::kItemAmount - 1);
    EXPECT_EQ(pool->LentItemCount(), ObjectPool::kItemAmount + 1);

    // It comes back as what it now is.
    pool->ReturnItem(extra, 0);
    EXPECT_EQ(pool->IdleItemCount(0), 1u);
    for (IBoardItem* item : red) pool->ReturnItem(item, 0);
}

}  // namespace
}  // namespace gf::test
