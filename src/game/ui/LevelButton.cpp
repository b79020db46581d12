// SPDX-License-Identifier: MIT
#include "game/ui/LevelButton.h"

#include "engine/localization/Localization.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/meta/SaveManager.h"

namespace gf {

// Fills the button once from the save: level number, new-level flag, grey text and grey sprite.
// Without a save manager it keeps its defaults, so the index stays 1.
void LevelButton::Start() {
    SaveManager* save = SaveManager::Instance();
    if (!save) return;
    _levelIndex = save->GetLevelIndex();
    _isLevelExist = save->HasNewLevel();
    if (levelText) {
        levelText->text = Localization::Format("level", _levelIndex);
        levelText->color = kGrey;
    }
    if (buttonImage) buttonImage->sprite = greyButtonImage;
}

}  // namespace gf
