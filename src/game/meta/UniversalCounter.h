// SPDX-License-Identifier: MIT
#pragma once

#include "engine/core/Component.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace gf {

// Reads the current date and time out of a world-time service's answer. Nothing in the game
// starts it; the request itself waits for the engine's web requests.
class UniversalCounter : public Component {
public:
    // The world-time service's address (a setting of the build).
    std::string API_URL;
    // Date as day, month, year and time as hours, minutes, seconds, once an answer was parsed.
    std::optional<std::pair<std::array<int, 3>, std::array<int, 3>>> currentDateTime;

    // Takes the first "dddd-dd-dd" and the first "dd:dd:dd" of the text; false (and nothing stored)
    // when either is missing.
    bool ParseDataTime(std::string_view dateTime);
};

}  // namespace gf
