// SPDX-License-Identifier: MIT
#include "game/meta/UniversalCounter.h"

#include "game/core/LogUtil.h"

#include <regex>
#include <string>

namespace gf {

bool UniversalCounter::ParseDataTime(std::string_view dateTime) {
    static const std::regex datePattern(R"((\d{4})-(\d{2})-(\d{2}))");
    static const std::regex timePattern(R"((\d{2}):(\d{2}):(\d{2}))");
    const std::string text(dateTime);
    std::smatch date;
    std::smatch time;
    if (!std::regex_search(text, date, datePattern) || !std::regex_search(text, time, timePattern))
        return false;
    const std::array<int, 3> day{std::stoi(date[3]), std::stoi(date[2]), std::stoi(date[1])};
    const std::array<int, 3> clock{std::stoi(time[1]), std::stoi(time[2]), std::stoi(time[3])};
    currentDateTime.emplace(day, clock);
    LogUtil::Log("Current Date: " + std::to_string(day[0]) + "-" + std::to_string(day[1]) + "-" +
                 std::to_string(day[2]));
    return true;
}

}  // namespace gf
