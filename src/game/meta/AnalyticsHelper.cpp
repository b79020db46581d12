// SPDX-License-Identifier: MIT
#include "game/meta/AnalyticsHelper.h"

#include "game/core/LogUtil.h"

namespace gf {

void AnalyticsHelper::sendEvent(std::string_view name, std::string_view label) {
    _events.push_back({std::string(name), std::string(label)});
    LogUtil::Log("analytics event: " + std::string(name) + " " + std::string(label));
}

}  // namespace gf
