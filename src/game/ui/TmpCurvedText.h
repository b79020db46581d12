// SPDX-License-Identifier: MIT
#pragma once

#include "engine/core/Component.h"

#include <cstdint>

namespace gf {

class Text;

// Bends a text along a wave: each character turns from startRotation at the text's left end to
// endRotation at its right end and rises by amplitude x sin(2 pi x frequency x t), t its place across
// the text (0..1). The baselines move to the node's pivot height. Amplitude counts in the text's font
// size (1 = one font size), so one value reads the same on every label.
class TmpCurvedText : public Component {
public:
    Text* textComponent = nullptr;
    float startRotation = 45.f;  // degrees
    float endRotation = -45.f;
    float amplitude = 1.f;
    float frequency = 1.f;

    // Lays the text out again and bends it.
    void UpdateText();

protected:
    void Awake() override;
    // Bends again whenever the text was laid out anew (its content or rectangle changed).
    void LateUpdate() override;

private:
    int64_t _bentGeneration = -1;
};

}  // namespace gf
