// SPDX-License-Identifier: MIT
#pragma once

#include "game/ui/BoosterPanel.h"

namespace gf {

// The hammer power-up's explanation panel.
class HammerBoosterPanel : public BoosterPanel {};

}  // namespace gf
