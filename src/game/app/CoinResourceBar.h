// SPDX-License-Identifier: MIT
#pragma once

#include "engine/tween/Tween.h"
#include "game/ui/UIButton.h"

namespace gf {

class GameObject;
class Text;

// The coins at the top of the screens: counts up or down to the new amount over a second whenever it
// changes. Taps only give the press feel, and only when the scene makes it clickable.
class CoinResourceBar : public UIButton {
public:
    static constexpr float kCountSeconds = 1.f;

    Text* _coinText = nullptr;
    GameObject* buyParent = nullptr;
    // The coin icon's node, where flying rewards land.
    RectTransform* coinIconPosition = nullptr;
    bool _isClickAble = false;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void DoOnClick() override;
    bool PressFeedback() const override { return _isClickAble; }

private:
    void OnCoinAmountChanged();
    void Show(int amount);

    Tween _count;
};

}  // namespace gf
