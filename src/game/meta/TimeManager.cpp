// SPDX-License-Identifier: MIT
#include "game/meta/TimeManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/tasks/Tasks.h"

namespace gf {

// Runs a tick loop that passes a seconds clock to the ITimeDependent objects it finds. Start seeds
// the clock from the wall time and launches TickLoop as a detached task; OnDisable cancels the
// token, which ends the loop. An instance that is not the stored one returns from Start at once,
// so a duplicate does not start a second loop.
void TimeManager::Start() {
    if (StoredInstance() != this) return;
    Engine* engine = Engine::Current();
    engine->targetFrameRate = 60;
    CollectReceivers();
    _currentTime = Time::UnixSeconds();
    _cancellationTokenSource = CancellationTokenSource();
    TickLoop(_cancellationTokenSource.Token()).Forget();
}

void TimeManager::OnDisable() { _cancellationTokenSource.Cancel(); }

void TimeManager::CollectReceivers() {
    _timeDependentObjects = Engine::Current()->FindObjectsOfType<ITimeDependent>();
    _numberOfTimeDependentObjects = static_cast<int>(_timeDependentObjects.size());
}

Task<void> TimeManager::TickLoop(CancellationToken token) {
    while (!token.IsCancellationRequested()) {
        // Screens and scenes come and go, so the receivers are looked up again on every tick.
        CollectReceivers();
        // The first tick runs before any delay, so receivers first see the start time plus 1.
        _currentTime += 1;
        // List and count are fixed before the receivers run; an object created during a tick gets
        // its first call on a later one.
        for (int i = 0; i < _numberOfTimeDependentObjects; ++i) {
            _timeDependentObjects[static_cast<size_t>(i)]->OnTimeUpdate(_currentTime);
        }
        co_await Tasks::Delay(kTickMilliseconds, token);
    }
}

}  // namespace gf
