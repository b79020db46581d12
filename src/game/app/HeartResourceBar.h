// SPDX-License-Identifier: MIT
#pragma once

#include "game/meta/ITimeDependent.h"
#include "game/ui/UIButton.h"

#include <cstdint>

namespace gf {

class GameObject;
class Text;

// The hearts at the top of the screens with the time to the next one, refreshed every second. A tap
// while hearts are missing opens the buy-heart panel.
class HeartResourceBar : public UIButton, public ITimeDependent {
public:
    Text* _heartText = nullptr;
    Text* _heartRefillTimeText = nullptr;
    // The plus badge, shown while hearts are missing.
    GameObject* addButton = nullptr;
    bool _isClickAble = true;

    void OnTimeUpdate(int64_t currentTime) override;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void DoOnClick() override;

private:
    void Refresh();
};

}  // namespace gf
