// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>

namespace gf {

// Flags an item template may preset; unset ones keep the board item's own defaults.
struct ItemTemplateFlags {
    std::optional<bool> isFallAble;
    std::optional<bool> isMatchable;
    std::optional<bool> isSwappable;
    std::optional<bool> isExploding;
    std::optional<bool> isActive;
    std::optional<float> fallSpeed;
    std::optional<bool> isHighlightAble;
    std::optional<bool> isExplodeAbleByNearMatches;
    std::optional<bool> isGeneratorItem;
    std::optional<bool> isShuffleAble;
    std::optional<bool> isMoving;
};

// One entry of the item database: everything needed to make the item, its effect and its action.
struct ItemData {
    int id = -1;
    // Name for tools and messages ("red", "stone cover").
    std::string name;
    // Board item class, resolved through the kind registry ("MatchItem", "TNTBooster" ...).
    std::string kind;
    // Sprite names (assets/sprites/<name>.svg).
    std::string ItemSprite;
    // Picture a kind switches to, if it has a second stage (dark grass turning light).
    std::string secondSprite;
    // Picture that flies to the goal counter when the item counts (a mail box sends a letter).
    std::string FlightSprite;
    // Effect shown when the item is destroyed; empty for none.
    std::string ItemParticleEffect;
    std::string UITrailEffect;
    // Action class, resolved through the kind registry; empty for none.
    std::string ItemAction;
    ItemTemplateFlags flags;
};

}  // namespace gf
