// SPDX-License-Identifier: MIT
#include "game/meta/AnalyticsHelper.h"

#include "game/core/LogUtil.h"

#include <utility>

namespace gf {

void AnalyticsHelper::sendEvent(std::string_view name, std::string_view label) {
    Record({std::string(name), std::string(label)});
}

void AnalyticsHelper::sendEvent(std::string_view name, std::string_view label, std::vector<Param> params) {
    Record({std::string(name), std::string(label), false, std::move(params)});
}

void AnalyticsHelper::sendEventSdkOnly(std::string_view name, std::string_view label) {
    Record({std::string(name), std::string(label), true});
}

void AnalyticsHelper::Record(Event event) {
    // Formatted only when the log shows it: a swap sends an event, and play should not allocate.
    LogUtil::LogFormat("analytics event: {} {}", event.name, event.label);
    // The record keeps the latest events in storage reserved once, so a long session neither grows it nor
    // reallocates it.
    if (_events.capacity() < kKeptEvents) _events.reserve(kKeptEvents);
    if (_events.size() == kKeptEvents) _events.erase(_events.begin(), _events.begin() + kKeptEvents / 2);
    _events.push_back(std::move(event));
}

}  // namespace gf
