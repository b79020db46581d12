// SPDX-License-Identifier: MIT
#pragma once

#include <spdlog/fmt/fmt.h>

#include <functional>
#include <string>
#include <string_view>

namespace gf {

enum class LogLevel { Info, Warning, Error };

// The engine log: every line carries the frame number. Listeners see each line
// (tests capture them; the desktop build may mirror them into a file).
class Log {
public:
    using Listener = std::function<void(LogLevel, std::string_view)>;

    static void Write(LogLevel level, std::string_view message);
    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }

    template <typename... Args>
    static void InfoFormat(fmt::format_string<Args...> format, Args&&... args) {
        Info(fmt::format(format, std::forward<Args>(args)...));
    }

    // Returns an id for RemoveListener.
    static int AddListener(Listener listener);
    static void RemoveListener(int id);
    // Keeps the console quiet (tests, tools printing JSON); listeners still hear everything.
    static void SetConsoleEnabled(bool enabled);
};

}  // namespace gf
