// SPDX-License-Identifier: MIT
#pragma once

#include "game/board/items/BoardItemBase.h"

namespace gf {

// A colour item: matchable, falls, swaps; an explosion or a match queues its burst.
class MatchItem : public BoardItemBase {
public:
    void OnExplode(int genItemId) override;
    void OnMatch() override;
    void OnRemove() override;

protected:
    void OnEnable() override;
};

}  // namespace gf
