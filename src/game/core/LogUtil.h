// SPDX-License-Identifier: MIT
#pragma once

#include <spdlog/fmt/fmt.h>

#include <string_view>
#include <utility>

namespace gf {

// The game's log front: informational lines only in debug builds or once switched on,
// errors always.
class LogUtil {
public:
    static bool enabled;

    static void SetLogEnabled(bool value) { enabled = value; }
    static bool IsInfoEnabled();

    static void Log(std::string_view message);
    template <typename... Args>
    static void LogFormat(fmt::format_string<Args...> format, Args&&... args) {
        if (IsInfoEnabled()) Log(fmt::format(format, std::forward<Args>(args)...));
    }
    static void LogError(std::string_view message);
};

}  // namespace gf
