// SPDX-License-Identifier: MIT
#include "game/app/LevelPath.h"

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"

#include <array>
#include <string>

namespace gf {
namespace {

using A = AnchorPreset;

// Lays out a short stretch of the level path on fixed stops. Create decides whether there is a
// level before the current one, strings dots between neighbouring stops, and then has Node put a
// numbered disc on each stop. The dots come first so that the discs lie over them. The path is
// built once from the level passed in and does not follow later changes.
constexpr Color kWhite{1.f, 1.f, 1.f, 1.f};
constexpr Color kNumberOutline{0.16f, 0.08f, 0.38f, 1.f};
constexpr int kDotsBetween = 3;
constexpr float kNodeSize = 140.f;
constexpr float kCurrentNodeSize = 190.f;
// From the level before the current one upwards, relative to the safe area's middle.
constexpr std::array<Vector2, 2 + LevelPath::kLevelsAhead> kStops{
    {{-270.f, -40.f}, {0.f, 80.f}, {270.f, 190.f}, {50.f, 300.f}}};

const char* NodeSprite(int offset) {
    if (offset < 0) return "ui/menu/level_node_done";
    return offset == 0 ? "ui/menu/level_node_current" : "ui/menu/level_node_locked";
}

// The offset counts levels from the current one and picks both sprite and size. The glow is made
// before the disc so that it lies behind it, 190 * 1.6 = 304 across.
void Node(RectTransform* path, Vector2 at, int level, int offset) {
    const float size = offset == 0 ? kCurrentNodeSize : kNodeSize;
    if (offset == 0) {
        UiBuilder::Panel(path, "Glow", {A::Center, {size * 1.6f, size * 1.6f}, at}, "ui/menu/node_glow")
            ->raycastTarget = false;
    }
    Image* disc = UiBuilder::Panel(path, "Level" + std::to_string(level), {A::Center, {size, size}, at},
                                   NodeSprite(offset));
    disc->raycastTarget = false;
    Text* number = UiBuilder::Label(disc->rectTransform(), "Number", {A::Stretch, {-30.f, -40.f}, {0.f, 8.f}},
                                    std::to_string(level), size * 0.4f, kWhite);
    number->outlineWidth = 5.f;
    number->outlineColor = kNumberOutline;
    number->wordWrapping = false;
}

}  // namespace

RectTransform* LevelPath::Create(RectTransform* safeArea, int currentLevel) {
    RectTransform* path = UiBuilder::Node(safeArea, "LevelPath", {A::Stretch, {}, {}});
    // Level 1 has no level before it, so the first stop is left out: level 1 shows 1 to 3, while
    // level 5 shows 4 to 7.
    const int first = currentLevel > 1 ? 0 : 1;
    for (size_t i = first + 1; i < kStops.size(); ++i) {
        for (int dot = 1; dot <= kDotsBetween; ++dot) {
            // Dividing by 4 gives 0.25, 0.5 and 0.75, which keeps the dots off the stops
            // themselves. Between (0, 80) and (270, 190) the middle dot lands on (135, 135).
            const Vector2 at = Vector2::Lerp(kStops[i - 1], kStops[i], dot / (kDotsBetween + 1.f));
            UiBuilder::Panel(path, "Dot", {A::Center, {30.f, 30.f}, at}, "ui/menu/path_dot")->raycastTarget =
                false;
        }
    }
    for (size_t i = first; i < kStops.size(); ++i) {
        const int offset = static_cast<int>(i) - 1;
        Node(path, kStops[i], currentLevel + offset, offset);
    }
    return path;
}

}  // namespace gf
