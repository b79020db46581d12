// SPDX-License-Identifier: MIT
#include "game/meta/UniversalCounter.h"

#include "game/core/LogUtil.h"
#include "game/meta/NetSettings.h"

#include <regex>
#include <string>

namespace gf {

// Fetches a page over HTTP and picks a date and a time out of its text. GetRealDateTimeFromAPI
// chooses the address, awaits the request and gives the body to ParseDataTime, which sets
// currentDateTime once both patterns match. The two searches are independent, so the order of date
// and time and the text between them do not matter.
bool UniversalCounter::ParseDataTime(std::string_view dateTime) {
    static const std::regex datePattern(R"((\d{4})-(\d{2})-(\d{2}))");
    static const std::regex timePattern(R"((\d{2}):(\d{2}):(\d{2}))");
    // The match results hold iterators into this string, so it has to outlive them.
    const std::string text(dateTime);
    std::smatch date;
    std::smatch time;
    if (!std::regex_search(text, date, datePattern) || !std::regex_search(text, time, timePattern))
        return false;
    // The groups are taken in reverse: "2024-03-09" is stored as 9, 3, 2024.
    const std::array<int, 3> day{std::stoi(date[3]), std::stoi(date[2]), std::stoi(date[1])};
    const std::array<int, 3> clock{std::stoi(time[1]), std::stoi(time[2]), std::stoi(time[3])};
    currentDateTime.emplace(day, clock);
    LogUtil::Log("Current Date: " + std::to_string(day[0]) + "-" + std::to_string(day[1]) + "-" +
                 std::to_string(day[2]));
    return true;
}

Task<void> UniversalCounter::GetRealDateTimeFromAPI() {
    // The settings are loaded only when the component has no address of its own.
    const std::string url = API_URL.empty() ? NetSettings::Load().worldTimeUrl : API_URL;
    if (url.empty()) {
        LogUtil::Log("no world time address is set; the time is not requested");
        co_return;
    }
    const WebResult result = co_await WebRequest::Get(url, limits);
    if (!result.success) {
        LogUtil::LogError(result.error);
        co_return;
    }
    if (!ParseDataTime(result.body))
        LogUtil::LogError("the world time answer holds no date and time: " + url);
}

}  // namespace gf
