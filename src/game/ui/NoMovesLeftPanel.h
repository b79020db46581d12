// SPDX-License-Identifier: MIT
#pragma once

#include "game/ui/RewardedAdPanel.h"

#include <functional>
#include <string>

namespace gf {

class Button;
class RectTransform;
class Text;

// Out of moves: buy more moves with coins (the price grows with every continue in the level), watch a
// rewarded advert for a few moves while the level still allows it, or give up and go to the try-again
// panel.
class NoMovesLeftPanel : public RewardedAdPanel {
public:
    static constexpr int kMinimumMoveCost = 100;
    static constexpr int kMovesByCoins = 5;
    static constexpr int kContinuePriceEntry = 1;

    // Builds the panel, hidden, under `parent` (the pop-up root).
    static NoMovesLeftPanel* Create(GameObject* parent);

    Text* coinsText = nullptr;
    Text* addMovesCostText = nullptr;
    Text* addMovesText = nullptr;
    Text* watchAdText = nullptr;
    Button* exitButton = nullptr;
    Button* playOnButton = nullptr;
    Button* watchAdButton = nullptr;
    // Holds the coin continue; alone in the row once no advert is offered.
    RectTransform* playOnContainer = nullptr;
    GameObject* firstAskPanel = nullptr;
    GameObject* butYouGonnaLoseThesePanel = nullptr;
    GameObject* tryAgainPanel = nullptr;
    // Tells the player something went wrong (set by the scene: its toast).
    std::function<void(const std::string& message)> showToast;

    int numberOfTimesAsked() const { return _numberOfTimesAsked; }
    int extraMoveCost() const { return _extraMoveCost; }
    int continuePrice() const { return _extraMoveCost * _numberOfTimesAsked; }
    int movesToAdd = kMovesByCoins;
    int adMovesByAd = 5;

protected:
    void OnEnable() override;

private:
    void OnPlayOn();
    void OnWatchAd();
    void OnExit();
    void ContinueGame();
    void ShowCoins();

    int _numberOfTimesAsked = 1;
    int _extraMoveCost = 500;
};

}  // namespace gf
