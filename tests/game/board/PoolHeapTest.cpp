// SPDX-License-Identifier: MIT
// A pool grown past its warm-up once holds the level's demand: lending and taking back what it made then
// reaches the heap no more. This test program counts its heap allocations.
#include "game/board/IBoardItem.h"
#include "game/board/ObjectPool.h"
#include "support/GameSceneFixture.h"
#include "support/HeapCount.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace gf::test {
namespace {

class PoolHeapTest : public GameSceneFixture {};

TEST_F(PoolHeapTest, WhatThePoolMadeOnDemandGoesBackAndOutAgainWithoutTheHeap) {
    pool->InitializeStacks({0}, ObjectPool::kItemAmount, ObjectPool::kBoosterAmount);
    constexpr int kMore = 10;  // past the room the warm-up left in its stacks
    constexpr int kOut = ObjectPool::kItemAmount + kMore;
    const struct {
        const char* what;
        std::function<void*()> lend;
        std::function<void(void*)> giveBack;
    } cases[] = {
        {"items", [this] { return static_cast<void*>(pool->GetItem(0, {}, nullptr)); },
         [this](void* item) { pool->ReturnItem(static_cast<IBoardItem*>(item), 0); }},
        {"bursts", [this] { return static_cast<void*>(pool->GetItemParticleEffect(0, {})); },
         [this](void* effect) { pool->ReturnParticleEffect(static_cast<GameObject*>(effect), 0); }},
    };
    std::vector<void*> out;
    out.reserve(kOut);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (int round = 0; round < 2; ++round) {
            const int64_t made = pool->MadeCount();
            for (int i = 0; i < kOut; ++i) out.push_back(c.lend());
            EXPECT_EQ(pool->MadeCount() - made, round == 0 ? kMore : 0);
            const long long before = heapAllocations;
            for (void* lent : out) c.giveBack(lent);
            out.clear();
            EXPECT_EQ(heapAllocations - before, 0) << "taking them back, round " << round;
        }
        const long long before = heapAllocations;
        for (int i = 0; i < kOut; ++i) out.push_back(c.lend());
        for (void* lent : out) c.giveBack(lent);
        out.clear();
        EXPECT_EQ(heapAllocations - before, 0) << "lending them again";
    }
}

}  // namespace
}  // namespace gf::test
