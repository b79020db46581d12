// SPDX-License-Identifier: MIT
#pragma once

#include "engine/core/Component.h"
#include "engine/tasks/Task.h"
#include "game/meta/ads/AdKind.h"

#include <functional>

namespace gf {

class GameObject;
class Text;

// The house network's full-screen advert: a poster for the game on a canvas above everything, a
// countdown, and a close button. An interstitial can be closed once the countdown ends; a rewarded
// advert can be closed at any time but earns its reward only when the countdown ran out.
class HouseAdCard : public Component {
public:
    // Above every screen of the game.
    static constexpr int kSortingOrder = 30000;

    struct Callbacks {
        std::function<void()> clicked;
        // The countdown ran out.
        std::function<void()> watched;
        // The close button was pressed; the card goes at the end of the frame.
        std::function<void()> closed;
        // The card is being destroyed, closed or not.
        std::function<void()> gone;
    };

    // Builds the card on a canvas of its own that survives scene loads; the countdown starts with it.
    static HouseAdCard* Create(AdKind kind, int countdownSeconds, Callbacks callbacks);

    // Its owner went away: the card tells nobody anything any more.
    void Detach() { _callbacks = {}; }
    void Close();

    AdKind kind() const { return _kind; }
    int secondsLeft() const { return _secondsLeft; }
    bool watched() const { return _secondsLeft == 0; }
    GameObject* closeButton() const { return _closeButton; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Task<void> Countdown();
    void ShowSecondsLeft();

    AdKind _kind = AdKind::Interstitial;
    int _secondsLeft = 0;
    Callbacks _callbacks;
    bool _closing = false;
    GameObject* _closeButton = nullptr;
    GameObject* _badge = nullptr;
    Text* _badgeText = nullptr;
    Text* _rewardText = nullptr;
    Task<void> _countdown;
};

}  // namespace gf
