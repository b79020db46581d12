// SPDX-License-Identifier: MIT
#include "engine/core/GameObject.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

namespace gf::test {
namespace {

// Checks both ways of attaching an object to a parent that is moved, turned by 90 degrees about z
// and doubled in size. One child keeps its world placement, the other its local values.
class TransformTest : public EngineFixture {};

void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-5f);
    EXPECT_NEAR(a.y, b.y, 1e-5f);
    EXPECT_NEAR(a.z, b.z, 1e-5f);
}

TEST_F(TransformTest, ReparentingKeepsLocalValuesUnlessWorldPositionStays) {
    GameObject* parent = GameObject::Create("parent");
    parent->transform()->localPosition = {1.f, 2.f, 0.f};
    parent->transform()->localEulerAngles = {0.f, 0.f, 90.f};
    parent->transform()->localScale = {2.f, 2.f, 1.f};

    GameObject* staying = GameObject::Create("staying");
    staying->transform()->SetPosition({3.f, 3.f, 0.f});
    // The local values must be recomputed here: the offset (3,3) - (1,2) = (2,1) turned back by 90
    // degrees is (1,-2), and halved (0.5,-1).
    staying->SetParent(parent, true);
    ExpectNear(staying->transform()->position(), {3.f, 3.f, 0.f});
    ExpectNear(staying->transform()->lossyScale(), {1.f, 1.f, 1.f});
    EXPECT_NEAR(staying->transform()->eulerAngles().z, 0.f, 1e-4f);

    GameObject* moving = GameObject::Create("moving");
    moving->transform()->localPosition = {1.f, 0.f, 0.f};
    moving->SetParent(parent);
    ExpectNear(moving->transform()->localPosition, {1.f, 0.f, 0.f});
    // Scale applies first, then rotation, then translation: (1,0) becomes (2,0), then (0,2), then
    // (1,4).
    ExpectNear(moving->transform()->position(), {1.f, 4.f, 0.f});  // turned by 90 degrees, doubled
}

}  // namespace
}  // namespace gf::test
