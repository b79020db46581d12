// SPDX-License-Identifier: MIT
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"

#include <optional>

namespace gf {

class IBoardItem;

// The piece a first tap picked for tap-to-swap. It shows outlined and pulsing (the item's highlight)
// until it is let go.
class TapSelection {
public:
    TapSelection() = default;
    TapSelection(const TapSelection&) = delete;
    TapSelection& operator=(const TapSelection&) = delete;

    // Lets go of any earlier piece first.
    void Select(IBoardItem* item, Vector2Int cell);
    // Switches the highlight off; the piece gets its size back unless a match or blast is shrinking it.
    void Clear();

    std::optional<Vector2Int> cell() const { return _item ? std::optional(_cell) : std::nullopt; }
    // The selected item, null when none (or when it has died).
    IBoardItem* item() const { return _object ? _item : nullptr; }

private:
    IBoardItem* _item = nullptr;
    // Items are pooled, but the scene may still destroy one under us.
    Handle<GameObject> _object;
    Vector2Int _cell;
};

}  // namespace gf
