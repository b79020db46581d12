// SPDX-License-Identifier: MIT
#pragma once

#include "game/ui/BoosterPanel.h"

namespace gf {

// The jester hat power-up's explanation panel.
class JesterHatBoosterPanel : public BoosterPanel {};

}  // namespace gf
