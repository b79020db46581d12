// SPDX-License-Identifier: MIT
#pragma once

#include "engine/core/Component.h"

namespace gf {

// The explanation panel of one booster or power-up, named by its item id.
class BoosterPanel : public Component {
public:
    int ItemID = 0;
};

}  // namespace gf
