// SPDX-License-Identifier: MIT
#pragma once

#include <exception>

namespace gf {

// Thrown at a co_await whose wait was cancelled, or whose awaited task was destroyed unfinished.
class OperationCanceledException : public std::exception {
public:
    const char* what() const noexcept override { return "operation canceled"; }
};

}  // namespace gf
