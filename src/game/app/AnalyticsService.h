// SPDX-License-Identifier: MIT
#pragma once

#include "engine/tasks/Task.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace gf {

// The analytics and crash-report service. The desktop build has no such service: this local stand-in
// answers the dependency check with the status it was given and keeps what the game set up on it, so
// both outcomes of the start-up can be run and looked at.
class AnalyticsService {
public:
    enum class DependencyStatus { Available, UnavailableDisabled, UnavailableMissing, UnavailableOther };

    // What the game set up once the service started.
    struct Setup {
        bool uncaughtExceptionsFatal = false;
        std::string crashUserId;
        bool collectionEnabled = false;
        std::string userId;
        std::vector<std::string> loggedEvents;
    };

    // The desktop has no device identifier of its own.
    static constexpr std::string_view kDeviceUniqueIdentifier = "";

    // Checks and repairs the service's platform dependencies; finishes on the main thread a frame later.
    static Task<DependencyStatus> CheckAndFixDependencies();
    // The status the next checks answer (Available until set).
    static void SetDependencyStatus(DependencyStatus status);
    static std::string_view StatusName(DependencyStatus status);

    static void SetUncaughtExceptionsFatal(bool fatal) { Current().uncaughtExceptionsFatal = fatal; }
    static void SetCrashUserId(std::string id) { Current().crashUserId = std::move(id); }
    static void SetCollectionEnabled(bool enabled) { Current().collectionEnabled = enabled; }
    static void SetUserId(std::string id) { Current().userId = std::move(id); }
    static void LogEvent(std::string name) { Current().loggedEvents.push_back(std::move(name)); }

    static const Setup& setup() { return Current(); }
    // Forgets the set-up and answers Available again.
    static void Reset();

private:
    static Setup& Current();
};

}  // namespace gf
