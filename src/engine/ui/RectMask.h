// SPDX-License-Identifier: MIT
#pragma once

#include "engine/core/Component.h"

namespace gf {

// Clips the drawing and the pointer hits of its node's children to the node's rectangle (the box
// around it on screen when turned); masks inside masks clip to the overlap.
class RectMask : public Component {};

}  // namespace gf
