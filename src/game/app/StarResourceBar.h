// SPDX-License-Identifier: MIT
#pragma once

#include "game/ui/UIButton.h"

namespace gf {

class GameObject;
class Text;

// The stars at the top of the screens. A tap opens the star panel when the scene makes it clickable.
class StarResourceBar : public UIButton {
public:
    Text* _starAmountText = nullptr;
    GameObject* starPanel = nullptr;
    // The star icon's node, where flying stars land.
    RectTransform* starIconPosition = nullptr;
    bool _isClickAble = false;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void DoOnClick() override;
    bool PressFeedback() const override { return _isClickAble; }

private:
    void Refresh();
};

}  // namespace gf
