// SPDX-License-Identifier: MIT
#pragma once

#include "game/ui/UIButton.h"

namespace gf {

// A booster or power-up button: the shared press feel; the bars that own it decide what a click does.
class BoosterUIButton : public UIButton {};

}  // namespace gf
