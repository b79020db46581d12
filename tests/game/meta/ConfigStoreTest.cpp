// SPDX-License-Identifier: MIT
#include "engine/core/GameObject.h"
#include "game/meta/ConfigStore.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

namespace gf::test {
namespace {

struct Owner : Component {};

using ConfigStoreTest = EngineFixture;

// The store is a plain member; its refresh loop must end with the component that started it.
TEST_F(ConfigStoreTest, RefreshEndsWithItsOwner) {
    ConfigStore store;
    int refreshes = 0;
    store.SetUpdater([&refreshes] { ++refreshes; });
    GameObject* object = GameObject::Create("Owner");
    store.StartRefreshing(*object->AddComponent<Owner>());
    RunSeconds(0.2);
    EXPECT_EQ(refreshes, 1);
    GameObject::Destroy(object);
    RunSeconds(ConfigStore::kRefreshSeconds + 1);
    EXPECT_EQ(refreshes, 1);
}

}  // namespace
}  // namespace gf::test
