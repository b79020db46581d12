// SPDX-License-Identifier: MIT
#pragma once

namespace gf {

class GameObject;

// The toast's template: a rounded dark strip low on the screen with one line of white text, which
// never takes a press (the screen under it stays usable).
class ToastPanel {
public:
    // Builds a toast under `parent`; its first text child is the message.
    static GameObject* Create(GameObject* parent);
};

}  // namespace gf
