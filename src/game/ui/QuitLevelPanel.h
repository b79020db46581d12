// SPDX-License-Identifier: MIT
#pragma once

#include "game/ui/GameBasePanel.h"

namespace gf {

class Button;

// Asks before leaving a level from the settings: quitting fails the level (a heart), closing goes back
// to the board. It may be opened and closed any number of times.
class QuitLevelPanel : public GameBasePanel {
public:
    // Builds the panel, hidden, under `parent` (the pop-up root).
    static QuitLevelPanel* Create(GameObject* parent);

    Button* _quitButton = nullptr;
    Button* _closePanelButton = nullptr;

protected:
    void OnEnable() override;

private:
    void OnQuit();
};

}  // namespace gf
