// SPDX-License-Identifier: MIT
#pragma once

#include "engine/core/Component.h"

namespace gf {

// Marks a background picture and carries the aspect (height / width) its art was made for.
class BackgroundSizeHandler : public Component {
public:
    static constexpr float default_aspect = 2.1653f;
};

}  // namespace gf
