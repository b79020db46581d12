// SPDX-License-Identifier: MIT
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/UiEvent.h"

#include <functional>
#include <utility>
#include <vector>

namespace gf {

class Button;
class RectTransform;

// A pop-up of the game scene, shown by activating it: while it is up the board is locked and the
// scene's backdrop dims everything behind it. One board lock per showing, released when it hides.
class GameBasePanel : public Component {
public:
    // The node whose image is the dimming backdrop behind pop-ups.
    static constexpr const char* kBackdropTag = "GameCanvas";

    void Hide();

protected:
    void OnEnable() override;
    void OnDisable() override;

    // Puts `container` in the middle of its parent along x (it is anchored and pivoted on the left).
    static void CentreHorizontally(RectTransform* container);
    static float ParentWidth(const RectTransform* node);
    // Adds a click listener for this showing; hiding removes it again.
    void Wire(Button* button, std::function<void()> onClick);

private:
    static void SetBackdrop(bool shown);

    std::vector<std::pair<Button*, UiEvent::ListenerId>> _wiring;
};

}  // namespace gf
