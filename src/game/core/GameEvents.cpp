// SPDX-License-Identifier: MIT
#include "game/core/GameEvents.h"
