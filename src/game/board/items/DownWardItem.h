// SPDX-License-Identifier: MIT
#pragma once

#include "game/board/items/BoardItemBase.h"

namespace gf {

// An item that only falls: it swaps, never matches and is not hit by neighbouring matches.
class DownWardItem : public BoardItemBase {
public:
    void OnCreate() override;
};

}  // namespace gf
