// SPDX-License-Identifier: MIT
// A pulse started again and again during play (a value tween whose end starts the next one) does not
// reach the heap once the tween pool has its records: this test program counts its heap allocations.
#include "TweenFixture.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "support/HeapCount.h"

#include <gtest/gtest.h>

namespace gf::test {
namespace {

class TweenHeapTest : public TweenFixture {
protected:
    // As small as a game's pulse: the getter and setter hold the transform, the end the step.
    void Pulse(int step) {
        Transform* transform = target;
        Tweens::Value(
            transform->gameObject(), [transform] { return transform->localScale.x; },
            [transform](float scale) { transform->localScale = Vector3::One() * scale; },
            step % 2 ? 1.f : 1.25f, 0.1f)
            .OnComplete([this, step] { Pulse(step + 1); });
    }

    Transform* target = nullptr;
};

TEST_F(TweenHeapTest, APulseOfSmallCallbacksRunsWithoutTheHeap) {
    target = Make()->transform();
    Pulse(0);
    Frames(0.5, 1.0 / 60.0);

    const long long before = heapAllocations;
    Frames(1.0, 1.0 / 60.0);
    EXPECT_EQ(heapAllocations - before, 0);
    EXPECT_GT(target->localScale.x, 0.99f) << "the pulse ran";
}

}  // namespace
}  // namespace gf::test
