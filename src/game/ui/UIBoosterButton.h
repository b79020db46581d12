// SPDX-License-Identifier: MIT
#pragma once

namespace gf {

class Button;
class GameObject;
class Image;
class RectTransform;
class Text;

// What the pre-level booster bar and the power-up panel keep for each of their buttons.
struct UIBoosterButton {
    int itemID = 0;
    Text* boosterCounter = nullptr;
    Button* boosterButton = nullptr;
    Image* boosterBackground = nullptr;
    Image* boosterIcon = nullptr;
    GameObject* unClickedCounter = nullptr;
    GameObject* clickedCounter = nullptr;
    GameObject* unlimitedCounter = nullptr;
    // Remaining unlimited time.
    Text* unlimitedCounterText = nullptr;
    // Selected.
    bool isClicked = false;
    RectTransform* boosterTransform = nullptr;
    // The explanation shown while selected.
    GameObject* boosterPanel = nullptr;
    // Shown when none are left.
    GameObject* buyButton = nullptr;
    // Shown while locked.
    GameObject* lockCounter = nullptr;
    bool isLocked = false;
};

}  // namespace gf
