// SPDX-License-Identifier: MIT
#pragma once

#include "engine/tasks/Task.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace gf {

// Routines a plain object owns: they die with it. Finished ones are let go when a new one comes, never
// the one running now, so a routine may start another from inside itself.
class OwnedTasks {
public:
    void Add(Task<void> task) {
        std::erase_if(_tasks, [](const Task<void>& t) { return t.IsCompleted(); });
        _tasks.push_back(std::move(task));
    }
    void Clear() { _tasks.clear(); }

private:
    std::vector<Task<void>> _tasks;
};

}  // namespace gf
