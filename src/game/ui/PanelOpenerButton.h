// SPDX-License-Identifier: MIT
#pragma once

#include "game/ui/UIButton.h"

namespace gf {

class GameObject;

// Shows its panel.
class PanelOpenerButton : public UIButton {
public:
    GameObject* _panelToOpen = nullptr;

protected:
    void DoOnClick() override;
};

}  // namespace gf
