// SPDX-License-Identifier: MIT
#pragma once

#include "game/actions/merges/ForwardingMergeAction.h"
#include "game/board/ItemIds.h"

namespace gf {

// Two missiles: three missiles, each with its own target.
class MissileMissileMergeAction : public ForwardingMergeAction {
protected:
    static constexpr int kMissiles = 3;

    void FireAll() override {
        for (int i = 0; i < kMissiles; ++i) Fire(_position2, ItemIds::kMissile, ItemIds::kNone);
    }
};

}  // namespace gf
