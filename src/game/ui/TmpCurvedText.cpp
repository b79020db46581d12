// SPDX-License-Identifier: MIT
#include "game/ui/TmpCurvedText.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace gf {

// Bends a text by moving its character vertices after layout. LateUpdate brings the layout up to
// date and calls UpdateText only when the mesh generation differs from the last one bent. A change
// to the angles, amplitude or frequency alone is not noticed there, so it needs a direct call to
// UpdateText.
void TmpCurvedText::Awake() {
    if (!textComponent) textComponent = gameObject()->GetComponent<Text>();
}

void TmpCurvedText::LateUpdate() {
    if (!textComponent) return;
    if (Canvas* canvas = textComponent->rectTransform()->canvas()) canvas->LayoutIfChanged();
    if (textComponent->meshGeneration() != _bentGeneration) UpdateText();
}

void TmpCurvedText::UpdateText() {
    if (!textComponent) return;
    textComponent->ForceMeshUpdate();
    // Taken after the rebuild, so that the rebuild itself does not count as a new layout next
    // frame.
    _bentGeneration = textComponent->meshGeneration();
    const UiRect& bounds = textComponent->textBounds();
    const float lift = amplitude * textComponent->fontSizeUsed();
    for (TextCharacter& c : textComponent->mutableCharacters()) {
        if (!c.visible) continue;
        const Vector2 mid = c.baselineMidpoint();
        const float t = bounds.width > 0.f ? (mid.x - bounds.xMin()) / bounds.width : 0.f;
        // With 45 and -45 degrees, t = 0.25 gives 45 + 0.25 * -90 = 22.5 degrees.
        const float angle = (startRotation + std::clamp(t, 0.f, 1.f) * (endRotation - startRotation)) *
                            std::numbers::pi_v<float> / 180.f;
        const float cs = std::cos(angle);
        const float sn = std::sin(angle);
        const Vector2 to{mid.x, lift * std::sin(2.f * std::numbers::pi_v<float> * frequency * t)};
        for (Vector2& v : c.vertices) {
            // Each corner turns about the character's baseline midpoint, which keeps its x.
            const Vector2 p = v - mid;
            v = Vector2{p.x * cs - p.y * sn, p.x * sn + p.y * cs} + to;
        }
    }
    textComponent->UpdateVertexData();
}

}  // namespace gf
