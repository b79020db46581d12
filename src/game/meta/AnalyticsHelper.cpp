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
    LogUtil::Log("analytics event: " + event.name + " " + event.label);
    _events.push_back(std::move(event));
}

}  // namespace gf
