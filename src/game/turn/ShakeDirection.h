// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

namespace gf {

// Which way a hinted item would move.
enum class ShakeDirection { Right = 0, Up = 1, Left = 2, Down = 3 };

// Gives a direction its name and its reverse, both usable at compile time.
constexpr std::string_view ToString(ShakeDirection d) {
    switch (d) {
        case ShakeDirection::Right:
            return "Right";
        case ShakeDirection::Up:
            return "Up";
        case ShakeDirection::Left:
            return "Left";
        case ShakeDirection::Down:
            return "Down";
    }
    return "";
}

constexpr ShakeDirection Opposite(ShakeDirection d) {
    // Relies on the enum numbering opposite directions two apart: Up is 1 and gives 3, Down; Down
    // gives 5 % 4 = 1, Up.
    return static_cast<ShakeDirection>((static_cast<int>(d) + 2) % 4);
}

}  // namespace gf
