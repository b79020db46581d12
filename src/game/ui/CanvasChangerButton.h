// SPDX-License-Identifier: MIT
#pragma once

#include "game/ui/UIButton.h"

namespace gf {

class GameObject;

// Swaps one screen for another: hides the first and shows the second, each only when set.
class CanvasChangerButton : public UIButton {
public:
    GameObject* _objectToClose = nullptr;
    GameObject* _objectToOpen = nullptr;

protected:
    void DoOnClick() override;
};

}  // namespace gf
