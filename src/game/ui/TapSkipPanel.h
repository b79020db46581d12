// SPDX-License-Identifier: MIT
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector.h"

#include <functional>

namespace gf {

// An invisible full-screen catcher during the completion sequence: every touch-down asks to skip.
class TapSkipPanel : public Component {
public:
    std::function<void()> onTap;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnScreenTouch(Vector2 point);
};

}  // namespace gf
