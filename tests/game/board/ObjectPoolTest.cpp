// SPDX-License-Identifier: MIT
#include "engine/core/Time.h"
#include "game/actions/merges/ExplodingMergeAction.h"
#include "game/actions/merges/TntTntMergeParticleEffect.h"
#include "game/board/IBoardItem.h"
#include "game/board/ItemIds.h"
#include "game/board/ItemKindRegistry.h"
#include "game/board/ObjectPool.h"
#include "support/GameSceneFixture.h"

#include <gtest/gtest.h>

namespace gf::test {
namespace {

// A merge action that does nothing; lets the pool fill its merge stacks.
class IdleMerge : public IItemMergeAction {
public:
    void InitializeMergeAction(Board*, int, int, Vector2Int, Vector2Int) override {}
    // Both ids are fixed at 0, so the pool has to file this action by its database entry or the
    // ids passed in, not by what the action reports.
    int Item1ID() const override { return 0; }
    void SetItem1ID(int) override {}
    int Item2ID() const override { return 0; }
    void SetItem2ID(int) override {}
    void Execute() override {}
    bool IsFinished() const override { return true; }
};

// The pool starts with empty stacks; each test decides whether to call WarmUp, and with which item
// ids.
class ObjectPoolTest : public GameSceneFixture {
protected:
    // The ids choose only which item stacks are filled. Boosters and merge actions are filled as
    // well, even for an empty list.
    void WarmUp(std::vector<int> ids) {
        pool->InitializeStacks(std::move(ids), ObjectPool::kItemAmount, ObjectPool::kBoosterAmount);
    }
};

// The level waits for the warm-up, so it must not take frames: each one is a frame the player waits.
TEST_F(ObjectPoolTest, WarmUpFillsEveryStackWithoutWaitingForAFrame) {
    const int64_t frame = Time::frameCount();
    WarmUp({0, 1});
    EXPECT_EQ(Time::frameCount(), frame);
    EXPECT_EQ(pool->IdleItemCount(0), 25u);
    EXPECT_EQ(pool->IdleItemCount(1), 25u);
    // Id 2 was not asked for, so its stack stays empty until GetItem makes one on demand.
    EXPECT_EQ(pool->IdleItemCount(2), 0u);
    for (const auto& [id, data] : database().Boosters) {
        // Booster ids up to 104 get 15 instances each and higher ones a single instance.
        EXPECT_EQ(pool->IdleBoosterCount(id), id > 104 ? 1u : 15u) << id;
    }
}

TEST_F(ObjectPoolTest, LentItemsComeBackLastInFirstOutAndThePoolGrowsOnDemand) {
    IBoardItem* a = pool->GetItem(2, {}, nullptr);
    IBoardItem* b = pool->GetItem(2, {}, nullptr);
    EXPECT_NE(a, b);  // nothing warmed: both made new
    // The order matters: b goes back last and so must come out first, followed by a.
    pool->ReturnItem(a, 2);
    pool->ReturnItem(b, 2);
    EXPECT_EQ(pool->IdleItemCount(2), 2u);
    EXPECT_FALSE(b->transform()->gameObject()->activeSelf());

    // A reused item has to be switched on again and moved to the new position, since returning it
    // switched it off.
    IBoardItem* again = pool->GetItem(2, {1.f, 2.f, 0.f}, nullptr);
    EXPECT_EQ(again, b);
    EXPECT_TRUE(again->transform()->gameObject()->activeSelf());
    EXPECT_EQ(again->transform()->position(), (Vector3{1.f, 2.f, 0.f}));
    EXPECT_EQ(pool->GetItem(2, {}, nullptr), a);

    IBoardItem* booster = pool->GetBoosterItem(100, {}, nullptr);
    // The same ReturnItem call serves boosters: id 100 goes to the booster stack and the item
    // stack for 100 stays at 0.
    pool->ReturnItem(booster, 100);
    EXPECT_EQ(pool->IdleBoosterCount(100), 1u);
    EXPECT_EQ(pool->IdleItemCount(100), 0u);
}

TEST_F(ObjectPoolTest, EachMergePairGetsThreeInstancesInEitherOrderOfReturn) {
    ItemDatabaseSO db;
    db.BoosterMergeAction.push_back({103, 101, "IdleMerge"});
    pool->itemDatabase = &db;
    // The factory must be known before WarmUp, which makes the actions from the name in the
    // database entry.
    ItemKindRegistry::Instance().RegisterMergeAction(
        "IdleMerge", [] { return std::unique_ptr<IItemMergeAction>(new IdleMerge); });
    WarmUp({});

    // Taking an action moves its ownership here, so three takes empty the pair's stack and the
    // pool makes no fourth.
    std::vector<std::unique_ptr<IItemMergeAction>> taken;
    for (int i = 0; i < 3; ++i) taken.push_back(pool->GetItemMergeAction(103, 101));
    for (const auto& action : taken) EXPECT_NE(action, nullptr);
    EXPECT_EQ(pool->GetItemMergeAction(103, 101), nullptr) << "a fourth merge gets nothing";
    EXPECT_EQ(pool->GetItemMergeAction(101, 103), nullptr) << "lookups take the entry's order";

    // Returning accepts the ids in either order: 101, 103 lands in the stack for 103, 101. Taking
    // does not, as the check above shows.
    pool->ReturnItemMergeAction(std::move(taken[0]), 101, 103);
    EXPECT_EQ(pool->IdleMergeActionCount(103, 101), 1u);
}

// The first TNT pair of a level must not wait for its effect to be built mid-move.
TEST_F(ObjectPoolTest, MergeActionsComeWithTheirEffectBuilt) {
    WarmUp({});
    std::unique_ptr<IItemMergeAction> merge = pool->GetItemMergeAction(ItemIds::kTnt, ItemIds::kTnt);
    // The pool hands out the interface, so the cast is needed to reach the effect.
    auto* exploding = dynamic_cast<ExplodingMergeAction*>(merge.get());
    ASSERT_NE(exploding, nullptr);
    GameObject* effect = exploding->effectObject();
    ASSERT_NE(effect, nullptr);
    // Built in advance but switched off, so nothing shows until the merge uses it.
    EXPECT_FALSE(effect->activeSelf());
    ASSERT_NE(effect->GetComponent<TntTntMergeParticleEffect>(), nullptr);
    EXPECT_NE(effect->GetComponent<TntTntMergeParticleEffect>()->tntSprite(), nullptr);
    pool->ReturnItemMergeAction(std::move(merge), ItemIds::kTnt, ItemIds::kTnt);
}

}  // namespace
}  // namespace gf::test
