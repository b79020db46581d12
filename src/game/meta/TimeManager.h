// SPDX-License-Identifier: MIT
#pragma once

#include "engine/tasks/CancellationTokenSource.h"
#include "engine/tasks/Task.h"
#include "game/core/PersistentSingleton.h"
#include "game/meta/ITimeDependent.h"

#include <cstdint>
#include <vector>

namespace gf {

// The once-per-second tick: a seconds clock that starts at the wall-clock time and advances by
// exactly one per tick, handed to every active ITimeDependent component.
class TimeManager : public PersistentSingleton<TimeManager> {
public:
    static constexpr int kTickMilliseconds = 1000;

    int64_t currentTime() const { return _currentTime; }

protected:
    void Start() override;
    void OnDisable() override;

private:
    void CollectReceivers();
    Task<void> TickLoop(CancellationToken token);

    std::vector<ITimeDependent*> _timeDependentObjects;
    int _numberOfTimeDependentObjects = 0;
    int64_t _currentTime = 0;
    CancellationTokenSource _cancellationTokenSource;
};

}  // namespace gf
