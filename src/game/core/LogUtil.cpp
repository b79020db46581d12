// SPDX-License-Identifier: MIT
#include "game/core/LogUtil.h"

#include "engine/core/BuildInfo.h"
#include "engine/log/Log.h"

namespace gf {

// Passes messages on to the engine log through one gate, IsInfoEnabled, which LogFormat also tests
// first so that silenced lines are never formatted.
bool LogUtil::enabled = false;

bool LogUtil::IsInfoEnabled() { return BuildInfo::kDebugBuild || enabled; }

void LogUtil::Log(std::string_view message) {
    if (IsInfoEnabled()) gf::Log::Info(message);
}

void LogUtil::LogError(std::string_view message) { gf::Log::Error(message); }

}  // namespace gf
