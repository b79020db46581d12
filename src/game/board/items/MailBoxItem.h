// SPDX-License-Identifier: MIT
#pragma once

#include "game/board/items/GeneratorItem.h"

namespace gf {

// The mail box generator.
class MailBoxItem : public GeneratorItem {};

}  // namespace gf
