// SPDX-License-Identifier: MIT
#pragma once

#include "game/ui/BoosterPanel.h"

namespace gf {

// The cannon power-up's explanation panel.
class CannonBoosterPanel : public BoosterPanel {};

}  // namespace gf
