// SPDX-License-Identifier: MIT
#pragma once

#include <utility>
#include <vector>

#include "engine/math/Vector.h"

namespace gf {
class GameObject;
class IBoardItem;
}  // namespace gf

namespace gf::test {

// What the items asked of the object pool in this test.
struct PoolJournal {
    std::vector<GameObject*> creationEffects;
    std::vector<std::pair<int, Vector3>> particleEffects;
    std::vector<std::pair<IBoardItem*, int>> returnedItems;
};

PoolJournal& Pool();

}  // namespace gf::test
