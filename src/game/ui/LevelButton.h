// SPDX-License-Identifier: MIT
#pragma once

#include "game/ui/UIButton.h"

#include <string>

namespace gf {

class Image;
class Text;

// A grey label button naming the current level, for places that show the level without starting it.
class LevelButton : public UIButton {
public:
    static constexpr Color kGrey{0.5f, 0.5f, 0.5f, 1.f};

    Text* levelText = nullptr;
    Image* buttonImage = nullptr;
    std::string greyButtonImage = "ui/menu/level_button_grey";

    int levelIndex() const { return _levelIndex; }
    bool isLevelExist() const { return _isLevelExist; }

protected:
    void Start() override;

private:
    int _levelIndex = 1;
    bool _isLevelExist = false;
};

}  // namespace gf
