// SPDX-License-Identifier: MIT
#include "engine/log/Log.h"

#include "engine/core/Time.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <utility>
#include <vector>

namespace gf {
namespace {

// Sends each message to a coloured stderr logger and then to the registered listeners, in the
// order they were added. State builds the one shared LogState on first use, so logging works even
// during static initialisation. Write reads that state, and the other methods change its listener
// list or console switch.
struct LogState {
    std::shared_ptr<spdlog::logger> console = [] {
        auto logger = spdlog::stderr_color_mt("gleamfall");
        logger->set_pattern("%^%L%$ %v");
        return logger;
    }();
    bool consoleEnabled = true;
    int nextId = 1;
    std::vector<std::pair<int, Log::Listener>> listeners;
};

LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
    LogState& state = State();
    if (state.consoleEnabled) {
        const auto spdLevel = level == LogLevel::Error     ? spdlog::level::err
                              : level == LogLevel::Warning ? spdlog::level::warn
                                                           : spdlog::level::info;
        // The message goes in as an argument, not as the format, so braces in it are printed as
        // they are.
        state.console->log(spdLevel, "[{}] {}", Time::frameCount(), message);
    }
    // Walks the live list, so a listener must not add or remove listeners while it is being
    // called.
    for (auto& [id, listener] : state.listeners) listener(level, message);
}

int Log::AddListener(Listener listener) {
    LogState& state = State();
    state.listeners.emplace_back(state.nextId, std::move(listener));
    // Returns the id just stored and then advances; removed ids are not handed out again.
    return state.nextId++;
}

void Log::RemoveListener(int id) {
    // An unknown id removes nothing.
    std::erase_if(State().listeners, [id](const auto& entry) { return entry.first == id; });
}

void Log::SetConsoleEnabled(bool enabled) { State().consoleEnabled = enabled; }

}  // namespace gf
