// SPDX-License-Identifier: MIT
#pragma once

#include "game/ui/BoosterPanel.h"

namespace gf {

// The bow power-up's explanation panel.
class BowBoosterPanel : public BoosterPanel {};

}  // namespace gf
