// SPDX-License-Identifier: MIT
// Pooled objects are made idle and enabled the first time mid-level: that must not reach the heap. This
// test program counts its heap allocations.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "support/EngineFixture.h"
#include "support/HeapCount.h"

#include <gtest/gtest.h>

#include <vector>

namespace gf::test {
namespace {

class Ticking : public Component {
public:
    void Start() override { ++started; }
    void Update() override { ++updates; }
    void FixedUpdate() override {}
    void LateUpdate() override {}
    int started = 0;
    int updates = 0;
};

class EnableHeapTest : public EngineFixture {};

TEST_F(EnableHeapTest, IdleObjectsEnabledTheFirstTimeJoinTheRunningListsWithoutTheHeap) {
    std::vector<GameObject*> idle;
    std::vector<Ticking*> ticking;
    for (int i = 0; i < 300; ++i) {
        GameObject* object = GameObject::Create("pooled");
        object->SetActive(false);
        ticking.push_back(object->AddComponent<Ticking>());
        idle.push_back(object);
    }
    engine.RunFrame();

    const long long before = heapAllocations;
    for (GameObject* object : idle) object->SetActive(true);
    engine.RunFrame();
    EXPECT_EQ(heapAllocations - before, 0);
    EXPECT_EQ(ticking.back()->started, 1);
    EXPECT_EQ(ticking.back()->updates, 1);
}

}  // namespace
}  // namespace gf::test
