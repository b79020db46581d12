// SPDX-License-Identifier: MIT
#include "engine/tasks/Tasks.h"

#include <exception>

namespace gf {

Task<void> Tasks::WhenAll(std::vector<Task<void>> tasks) {
    std::exception_ptr first;
    for (auto& task : tasks) {
        try {
            co_await task;
        } catch (...) {
            if (!first) first = std::current_exception();
        }
    }
    if (first) std::rethrow_exception(first);
}

}  // namespace gf
