// SPDX-License-Identifier: MIT
#include "game/board/ItemKindRegistry.h"

namespace gf {

void RegisterBuiltInKinds(ItemKindRegistry& /*registry*/) {}

}  // namespace gf
