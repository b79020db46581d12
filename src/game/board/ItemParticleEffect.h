// SPDX-License-Identifier: MIT
#pragma once

#include "engine/core/Component.h"

#include <string>

namespace gf {

// The burst shown when an item is destroyed; pooled per item id, so it knows its id.
class ItemParticleEffect : public Component {
public:
    int ItemID = -1;
    // Which effect of the art set to show.
    std::string effectName;
};

}  // namespace gf
