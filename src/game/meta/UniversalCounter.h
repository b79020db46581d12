// SPDX-License-Identifier: MIT
#pragma once

#include "engine/core/Component.h"
#include "engine/http/WebRequest.h"
#include "engine/tasks/Task.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace gf {

// Asks a world-time web service for the current date and time. Nothing in the game starts it.
class UniversalCounter : public Component {
public:
    // The world-time service's address; empty takes NetSettings::worldTimeUrl, and when that is
    // empty too nothing is requested.
    std::string API_URL;
    // Time-outs and size limit of the request.
    WebRequest::Limits limits;
    // Date as day, month, year and time as hours, minutes, seconds, once an answer was parsed.
    std::optional<std::pair<std::array<int, 3>, std::array<int, 3>>> currentDateTime;

    // Takes the first "dddd-dd-dd" and the first "dd:dd:dd" of the text; false (and nothing stored)
    // when either is missing.
    bool ParseDataTime(std::string_view dateTime);

    // Fetches the page once and parses it; a failed request or an answer without a date and time is
    // logged as an error and leaves currentDateTime as it was.
    Task<void> GetRealDateTimeFromAPI();
};

}  // namespace gf
