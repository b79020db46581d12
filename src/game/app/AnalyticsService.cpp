// SPDX-License-Identifier: MIT
#include "game/app/AnalyticsService.h"

#include "engine/tasks/Tasks.h"

namespace gf {
namespace {

AnalyticsService::DependencyStatus checkAnswer = AnalyticsService::DependencyStatus::Available;

}  // namespace

AnalyticsService::Setup& AnalyticsService::Current() {
    static Setup setup;
    return setup;
}

void AnalyticsService::SetDependencyStatus(DependencyStatus answer) { checkAnswer = answer; }

Task<AnalyticsService::DependencyStatus> AnalyticsService::CheckAndFixDependencies() {
    // A real check answers later, from another thread; the game's continuation must not rely on an
    // answer in the same frame.
    co_await Tasks::NextFrame();
    co_return checkAnswer;
}

std::string_view AnalyticsService::StatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableDisabled:
            return "UnavailableDisabled";
        case DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case DependencyStatus::UnavailableOther:
            break;
    }
    return "UnavailableOther";
}

void AnalyticsService::Reset() {
    checkAnswer = DependencyStatus::Available;
    Current() = {};
}

}  // namespace gf
