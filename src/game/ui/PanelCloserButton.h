// SPDX-License-Identifier: MIT
#pragma once

#include "game/ui/UIButton.h"

namespace gf {

class GameObject;

// Hides its panel and reports "<panel object name>_closed" to analytics.
class PanelCloserButton : public UIButton {
public:
    GameObject* panel = nullptr;

protected:
    void DoOnClick() override;
};

}  // namespace gf
